/*
 * Stamps effects with the game clock and writes them round a fixed ring of slots, where next_
 * marks both the slot to fill and the oldest one.
 */
#include "engine/render/EffectBoard.h"

#include "engine/scene/Engine.h"

namespace hop {

namespace {

/// Long before any game time: a slot stamped with it is older than any effect lasts.
constexpr double kNever = -1e9;

}  // namespace

void EffectBoard::Add(EffectKind kind, Vec3 centre, Vec3 size, ObjectId object) {
    Effect& effect = effects_[next_];
    next_ = (next_ + 1) % kMostEffects;
    effect.kind = kind;
    effect.startedAt = Engine().clock.time;
    effect.centre = centre;
    effect.size = size;
    effect.object = object;
    // The odd multiplier keeps seeds distinct until the 32-bit count wraps.
    effect.seed = ++added_ * 2654435761u;
}

void EffectBoard::Sparks(Vec3 at, Vec3 direction) {
    // If even the oldest slot is under 0.6 s old, these sparks are dropped.
    if (Engine().clock.time - effects_[next_].startedAt < kLongestSeconds) {
        return;
    }
    Add(EffectKind::Sparks, at, direction, {});
}

void EffectBoard::Pop(int32_t streak) {
    popStartedAt_ = Engine().clock.time;
    popStreak_ = streak;
}

void EffectBoard::Nudge(Vec3 push) {
    nudgeStartedAt_ = Engine().clock.time;
    nudgePush_ = push;
}

void EffectBoard::Clear() {
    for (Effect& effect : effects_) {
        effect = Effect{};
        // The default stamp of 0 would show rings during the first 0.45 s of game time.
        effect.startedAt = kNever;
    }
    next_ = 0;
    added_ = 0;
    popStartedAt_ = kNever;
    popStreak_ = 0;
    nudgeStartedAt_ = kNever;
    nudgePush_ = {};
}

}  // namespace hop
