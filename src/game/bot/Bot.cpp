/*
 * Stands in for a player: each call to Decide reads the scene and returns at most one action,
 * which QueueBotInput turns into input events. Decide follows the game through its phases: press
 * start after a pause, place the motionless first block, then time one tap per sliding block.
 * PlanTap draws the timing error once per block, and the state kept between frames tells an
 * approaching block from one that has landed.
 */
#include "game/bot/Bot.h"

#include <algorithm>
#include <cmath>

#include "common/VectorMath.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h"
#include "game/presentation/ButtonOperations.h"

namespace hop {

namespace {

/// Where the sliding block comes to rest over the top block, as the player sees the tower.
Vec3 RestingPoint(const PlayerController& player, const SceneObject& top) {
    Vec3 position = top.Position();
    // Local scale serves as the block's size, which holds for a unit cube under an unscaled
    // parent. A top block at y 1 with height 0.2 gives a resting height of 1.2.
    Vec3 size = top.LocalScale();
    Vec3 point{position.x, position.y + size.y, position.z};
    if (player.stackingDirectionIndex == 1) {
        point.z += size.z;
    }
    return point;
}

}  // namespace

// Clamping keeps 1 - skill within 0..1, so no planned error exceeds kWorstErrorSeconds.
Bot::Bot(float skill, uint64_t seed)
    : skill_(std::clamp(skill, 0.0f, 1.0f)), random_(seed ^ 0x9e3779b97f4a7c15ULL) {}

void Bot::PlanTap() {
    // Early (negative) or late (positive), never more than the worst error.
    float magnitude = random_.Range(0.5f, 1.0f);
    float sign = random_.Range(2) == 0 ? -1.0f : 1.0f;
    // At skill 0.5 the error is 0.25 to 0.5 seconds, early or late; at skill 1 it is zero.
    plannedError_ = (1.0 - skill_) * kWorstErrorSeconds * magnitude * sign;
    landedAt_.reset();
    // Starting from infinity makes the block's first measured distance count as approaching.
    lastDistance_ = INFINITY;
}

BotInput Bot::Decide(const Scene& scene, double gameTime) {
    BotInput input;
    const GameManager* game = scene.FindObjectOfType<GameManager>();
    const PlayerController* player = scene.FindObjectOfType<PlayerController>();
    if (!game || !player || game->isGameFinished) {
        return input;
    }
    if (game->Id() != gameSeen_) {
        // A new load of the scene (play again): start over like a person would.
        gameSeen_ = game->Id();
        startSeenAt_.reset();
        startPressed_ = false;
        plannedBlock_ = {};
    }
    if (!game->isGameStarted) {
        if (!startSeenAt_) {
            startSeenAt_ = gameTime;
        }
        if (!startPressed_ && gameTime - *startSeenAt_ >= kReactionSeconds) {
            input.button = kStartGameOperation;
            startPressed_ = true;
        }
        return input;
    }
    if (player->isStackingFinished) {
        return input;
    }
    const SceneObject* block = player->currentBlock.Get();
    const SceneObject* top = player->lastBlock.Get();
    if (!block) {
        return input;
    }
    if (!top) {
        // The starting block does not move: place it once the game is under way.
        input.tap = !startSeenAt_ || gameTime - *startSeenAt_ >= 2 * kReactionSeconds;
        return input;
    }
    // Planning only when the block's id changes keeps one error for the whole slide; drawing again
    // each frame would shift the moment of the tap.
    if (block->Id() != plannedBlock_) {
        plannedBlock_ = block->Id();
        PlanTap();
    }
    float distance = Distance(block->Position(), RestingPoint(*player, *top));
    bool approaching = distance < lastDistance_;
    lastDistance_ = distance;
    if (distance < 1e-5f && !landedAt_) {
        landedAt_ = gameTime;
    }
    // An early tap: at distance 2 and speed 4 the block is 0.5 seconds from rest, so an error of
    // -0.5 taps now. The speed test also guards the division.
    if (plannedError_ < 0.0 && approaching && !landedAt_ && player->blockMovementSpeed > 0.0f) {
        double secondsToRest = distance / player->blockMovementSpeed;
        input.tap = secondsToRest <= -plannedError_;
    } else if (landedAt_) {
        // Late taps count from the landing. An early plan that is still pending here becomes a
        // delay of zero, and the tiny margin absorbs rounding in the time subtraction.
        input.tap = gameTime - *landedAt_ >= std::max(plannedError_, 0.0) - 1e-9;
    }
    return input;
}

void QueueBotInput(const BotInput& decided, Input& input) {
    if (decided.tap) {
        ScreenPoint centre{input.ScreenSize().x / 2.0f, input.ScreenSize().y / 2.0f};
        input.QueuePointerDown(centre);
        input.QueuePointerUp(centre);
    }
    if (decided.button) {
        input.QueueButtonClick(decided.button);
    }
}

}  // namespace hop
