/*
 * Runs the player's army through the shared balls list: creation fills it, falling prunes it, and
 * hopping walks it. The scene is searched for the player, level creator and audio manager at each
 * use.
 */
#include "game/army/BallManager.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/army/ArmyGrid.h"
#include "game/army/FallingOff.h"
#include "game/flow/LevelCreator.h"
#include "game/flow/PlayerController.h"
#include "game/flow/StoredCounters.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundNames.h"
#include "game/stacking/TowerBuilder.h"

namespace hop {

void BallManager::Reflect(FieldVisitor& v) {
    v.Visit("ballsParent", ballsParent);
    v.Visit("balls", balls);
}

void BallManager::CreateInitialBalls(const SceneObject* ballPrefab, float initialY,
                                     int32_t rowCount, int32_t columnCount) {
    // Checked before Fill, which would clear the existing army even without a prefab.
    if (!ballPrefab) {
        return;
    }
    kPlayerArmyGrid.Fill(balls, ballPrefab, initialY, rowCount, columnCount, ballsParent.Get());
    if (LevelCreator* creator = Engine().scene->FindObjectOfType<LevelCreator>()) {
        creator->SetLevelMaterialsOfPlayer(StoredMaterialCount(), balls);
    }
}

// With the block at height 6 and an offset of 2, units below 4 drop. The empty check runs even
// without a block, so an army with no units fails the level on any call.
void BallManager::FallBalls(const SceneObject* currentBlock, GameManager*, float fallingOffset) {
    if (currentBlock) {
        DropFallenUnits(balls, ballsParent.Get(), currentBlock->Position().y - fallingOffset);
    }
    if (balls.empty()) {
        if (PlayerController* player = Engine().scene->FindObjectOfType<PlayerController>()) {
            player->SetFailCase();
        }
    }
}

void BallManager::JumpBalls(Vec3 restingPoint) {
    Scene& scene = *Engine().scene;
    PlayerController* player = scene.FindObjectOfType<PlayerController>();
    if (!player) {
        return;
    }
    // ArmHop decides whether the units hop on this call; EndHop follows either way.
    TowerBuilder tower(*player);
    if (tower.ArmHop(restingPoint)) {
        AudioManager* audio = scene.FindObjectOfType<AudioManager>();
        for (const Ref<Ball>& ref : balls) {
            Ball* ball = ref.Get();
            // A reference may no longer lead to a unit, so it is skipped.
            if (!ball) {
                continue;
            }
            if (audio) {
                audio->Play(kJumpSound);
            }
            ball->Hop();
        }
    }
    tower.EndHop();
}

}  // namespace hop
