#include "game/army/BallManager.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/army/FallingOff.h"
#include "game/flow/LevelCreator.h"
#include "game/flow/PlayerController.h"
#include "game/flow/StoreKeys.h"
#include "game/presentation/AudioManager.h"
#include "game/stacking/TowerGeometry.h"

namespace hop {

namespace {

/// The grid's fixed corner: a 10 x 10 army is centred on the origin, smaller ones start here.
constexpr float kGridCorner = -4.5f;
constexpr float kHopForce = 500.0f;

}  // namespace

void BallManager::Reflect(FieldVisitor& v) {
    v.Visit("ballsParent", ballsParent);
    v.Visit("balls", balls);
}

void BallManager::CreateInitialBalls(const SceneObject* ballPrefab, float initialY,
                                     int32_t rowCount, int32_t columnCount) {
    if (!ballPrefab) {
        return;
    }
    Scene& scene = *Engine().scene;
    balls.clear();
    if (rowCount > 0 && columnCount > 0) {
        balls.reserve(static_cast<size_t>(rowCount) * static_cast<size_t>(columnCount));
    }
    for (int32_t r = 0; r < rowCount; ++r) {
        for (int32_t c = 0; c < columnCount; ++c) {
            Vec3 at{static_cast<float>(c) + kGridCorner, initialY,
                    static_cast<float>(r) + kGridCorner};
            SceneObject* unit = scene.Copy(*ballPrefab, at, Quat::Identity(), ballsParent.Get());
            if (Ball* ball = unit->GetComponent<Ball>()) {
                balls.push_back(ball);
            }
        }
    }
    if (LevelCreator* creator = scene.FindObjectOfType<LevelCreator>()) {
        creator->SetLevelMaterialsOfPlayer(Engine().store->GetInt(kMaterialCountKey), balls);
    }
}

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
    if (const SceneObject* block = player->currentBlock.Get()) {
        bool isNear = IsBlockNear(*block, restingPoint, player->stackCounter);
        if (isNear && !player->areBallsJumped) {
            player->canBallsJump = true;
            player->areBallsJumped = true;
        } else if (!isNear && player->areBallsJumped) {
            player->canBallsJump = false;
            player->areBallsJumped = false;
        }
    }
    if (player->canBallsJump) {
        AudioManager* audio = scene.FindObjectOfType<AudioManager>();
        for (const Ref<Ball>& ref : balls) {
            Ball* ball = ref.Get();
            if (!ball) {
                continue;
            }
            if (audio) {
                audio->Play("Jump");
            }
            ball->SetAnimWithTime("isJumped");
            if (RigidBody* body = ball->rb.Get()) {
                body->AddForce({0, kHopForce, 0}, ForceMode::Force);
            }
        }
    }
    player->canBallsJump = false;
}

}  // namespace hop
