/*
 * Derives the rival scene from the army scene's JSON by patching the rival inside the level
 * template, and wraps a game loaded from the result. The constructor runs one frame once the rival
 * is found, and the RunUntil methods then step single frames until the rival's state changes or
 * the limit is spent. If loading fails, the rival pointer stays null, so those methods need a
 * loaded game.
 */
#include "game/stacking/RivalScene.h"

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Engine.h"
#include "game/SceneJson.h"
#include "game/army/ArmyScene.h"

namespace hop::test {

std::string RivalScene(const RivalOptions& o) {
    ordered_json scene = ordered_json::parse(ArmyScene({.rows = o.rows,
                                                        .columns = o.columns,
                                                        .bodies = o.bodies,
                                                        .ballTypeIndex = o.ballTypeIndex,
                                                        .target = o.target,
                                                        .rival = true}));
    ordered_json* level = ByName(scene["templates"], "Level");
    ordered_json* rival = level ? ByName((*level)["children"], "Rival") : nullptr;
    // ADD_FAILURE records the failure without returning, as a function with a return value needs;
    // the caller then gets the unpatched army scene.
    if (!rival) {
        ADD_FAILURE() << "the army scene has no rival to set up";
        return scene.dump();
    }
    ordered_json& fields = (*rival)["components"][0]["fields"];
    fields["blockMovementSpeed"] = o.speed;
    fields["stackingDirectionIndex"] = o.layout;
    (*rival)["scale"] = {o.rivalScale.x, o.rivalScale.y, o.rivalScale.z};
    (*rival)["euler"] = {o.rivalEuler.x, o.rivalEuler.y, o.rivalEuler.z};
    if (ordered_json* block = ByName((*rival)["children"], "RivalBlock")) {
        (*block)["components"] = ordered_json::array({{{"type", "MeshRenderer"}}});
    }
    return scene.dump();
}

RivalGame::RivalGame(const RivalOptions& options)
    : game_(std::make_unique<GameHarness>(RivalScene(options))) {
    rival_ = game_->Loaded() ? game_->Find<AIController>() : nullptr;
    EXPECT_NE(rival_, nullptr);
    if (rival_) {
        Frames(1);
    }
}

bool RivalGame::RunUntilHop(int maxFrames, Random& drawn) {
    for (int i = 0; i < maxFrames; ++i) {
        bool wasJumped = rival_->areBallsJumped;
        // Copied before each frame because the hop's waits are drawn inside the frame; on success
        // the caller holds the state from just before those draws.
        drawn = Engine().random;
        Frames(1);
        if (!wasJumped && rival_->areBallsJumped) {
            return true;
        }
    }
    return false;
}

bool RivalGame::RunUntilTap(int32_t counter, int maxFrames) {
    // A counter that already differs runs no frame and counts as success.
    for (int i = 0; i < maxFrames && rival_->stackCounter == counter; ++i) {
        Frames(1);
    }
    return rival_->stackCounter != counter;
}

size_t RivalGame::Routines() const {
    return Engine().routines->Count();
}

}  // namespace hop::test
