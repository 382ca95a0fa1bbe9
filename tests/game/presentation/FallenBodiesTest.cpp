/*
 * Plays whole levels with a bot through RunSim and compares, at each look, the figures
 * LyingFigures holds with the bodies of the dead, switched-off units in the scene. The look
 * callback carries the kill count from one frame to the next and collects mismatches as text.
 * Those are reported as failures once the run has ended, together with checks that the level was
 * won and enough units fell.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/SimRunner.h"
#include "common/VectorMath.h"
#include "engine/platform/Runtime.h"
#include "engine/render/LyingFigures.h"
#include "engine/scene/Scene.h"
#include "game/battle/Ball.h"
#include "game/battle/Enemy.h"
#include "game/flow/GameManager.h"

namespace hop {
namespace {

const std::string kScene = std::string(HOPSTACK_SOURCE_DIR) + "/assets/scene.json";

/// Where the bodies of the units that died in the fight stood: dead and switched off.
template <class Unit>
void AddKilled(const Scene& scene, std::vector<Vec3>& out) {
    // Templates are skipped, and so is a dead unit whose object is still active. Each direct child
    // adds one position, so the size of the list counts children rather than units.
    for (ComponentId id : scene.ComponentsOfType(TypeIdOf<Unit>())) {
        const auto* unit = static_cast<const Unit*>(scene.Get(id));
        const SceneObject* self = unit ? unit->OwnObject() : nullptr;
        if (self && !self->IsTemplate() && unit->isDead && !self->ActiveInHierarchy()) {
            for (const SceneObject* body : self->Children()) {
                out.push_back(body->Position());
            }
        }
    }
}

std::vector<Vec3> Killed(const Scene& scene) {
    std::vector<Vec3> killed;
    AddKilled<Ball>(scene, killed);
    AddKilled<Enemy>(scene, killed);
    return killed;
}

class FallenBodiesTest : public ::testing::TestWithParam<int> {};

TEST_P(FallenBodiesTest, EveryUnitKilledInTheFightLiesWhereItFell) {
    std::string level = std::to_string(GetParam());
    // With 3 killed at frame 10 and 5 at frame 11, the look at frame 11 expects 3 figures and the
    // one at frame 12 expects 5.
    size_t killedBefore = 0;
    size_t most = 0;
    bool won = false;
    std::vector<std::string> misses;
    auto miss = [&](const Runtime& runtime, const std::string& what) {
        // Five lines are kept, since one lasting mismatch would repeat every frame.
        if (misses.size() < 5) {
            misses.push_back("frame " + std::to_string(runtime.FramesRun()) + ": " + what);
        }
    };
    auto look = [&](Runtime& runtime, std::string&) {
        const Scene& scene = runtime.GetScene();
        const LyingFigures* lying = scene.FindObjectOfType<LyingFigures>();
        if (!lying) {
            miss(runtime, "nothing keeps the fallen");
            return true;
        }
        std::vector<Vec3> killed = Killed(scene);
        // Laid down in the updates of the frame after the one whose fight switched them off.
        if (lying->Figures().size() != killedBefore) {
            miss(runtime, std::to_string(lying->Figures().size()) + " lying for " +
                              std::to_string(killedBefore) + " killed");
        }
        for (const LyingFigures::Figure& figure : lying->Figures()) {
            bool found = std::any_of(killed.begin(), killed.end(),
                                     [&](Vec3 at) { return Length(at - figure.position) < 1e-4f; });
            if (!found) {
                miss(runtime, "a figure lies where no unit fell");
            }
        }
        // Updated only after the comparison above, which needs the previous frame's count.
        killedBefore = killed.size();
        most = std::max(most, lying->Figures().size());
        if (const GameManager* game = scene.FindObjectOfType<GameManager>()) {
            // Latched, so the win counts even if a later frame no longer shows it.
            won = won || game->isPlayerWon;
        }
        return true;
    };
    std::ostringstream out;
    std::ostringstream err;
    int status =
        RunSim({"--scene", kScene, "--memory-store", "--seed", "3", "--bot", "1", "--set",
                "LevelCount=" + level, "--set", "UI_LevelCount=" + level, "--until-finished"},
               out, err, look);
    ASSERT_EQ(status, 0) << err.str();
    EXPECT_TRUE(won);
    // Without enough dead, the checks would pass by comparing empty lists.
    EXPECT_GT(most, 5u) << "the fight left hardly anyone lying";
    for (const std::string& line : misses) {
        ADD_FAILURE() << "level " << level << ", " << line;
    }
}

// A level against a squad and one against a rival.
INSTANTIATE_TEST_SUITE_P(Levels, FallenBodiesTest, ::testing::Values(1, 3));

}  // namespace
}  // namespace hop
