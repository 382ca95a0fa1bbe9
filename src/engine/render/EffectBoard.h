#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/Vec3.h"
#include "engine/scene/Ids.h"

namespace hop {

/// What a short-lived effect draws.
enum class EffectKind : uint8_t {
    /// A bright outline that widens from a block's top face and fades.
    Ring,
    /// Puffs of dust pushed out from a block's bottom edges.
    Dust,
    /// A light shell over an object (the piece a cut drops) that fades at once.
    Flash,
    /// A few sparks thrown from a point.
    Sparks,
};

/// One effect the game asked for, as the renderer reads it.
struct Effect {
    EffectKind kind = EffectKind::Ring;
    /// Game time it began at.
    double startedAt = 0.0;
    /// The block's centre (ring, dust) or where the sparks fly from.
    Vec3 centre;
    /// The block's size (ring, dust); the sparks' direction of travel.
    Vec3 size;
    /// The object a flash covers.
    ObjectId object;
    /// Varies the puffs and sparks of one effect from the next.
    uint32_t seed = 0;
};

/// The short-lived effects the game shows on top of what it plays: rings, dust, flashes, sparks,
/// a "Perfect" pop with its streak, and camera nudges. Each is stamped with the game time it
/// began at, and the renderer works out its look from its age alone, so drawing never changes
/// the game and a shot of a frame always looks the same. Fixed room: a new effect takes the
/// place of the oldest once it is full (but for sparks), so nothing allocates during play.
class EffectBoard {
public:
    /// Effects kept at once.
    static constexpr size_t kMostEffects = 96;
    /// Seconds each effect lasts.
    static constexpr double kRingSeconds = 0.45;
    static constexpr double kDustSeconds = 0.6;
    static constexpr double kFlashSeconds = 0.22;
    static constexpr double kSparkSeconds = 0.32;
    static constexpr double kPopSeconds = 0.9;
    static constexpr double kNudgeSeconds = 0.3;
    /// A slot stamped this long ago shows nothing any more.
    static constexpr double kLongestSeconds = kDustSeconds;

    EffectBoard() { Clear(); }

    /// A ring around a block of size centred at centre.
    void Ring(Vec3 centre, Vec3 size) { Add(EffectKind::Ring, centre, size, {}); }
    /// Dust from the bottom edges of a block of size centred at centre.
    void Dust(Vec3 centre, Vec3 size) { Add(EffectKind::Dust, centre, size, {}); }
    /// A flash over object.
    void Flash(ObjectId object) { Add(EffectKind::Flash, {}, {}, object); }
    /// Sparks from at, thrown mostly along direction; left out while the board is full of
    /// effects still showing (a big battle's hits), so those already flying live out their time.
    void Sparks(Vec3 at, Vec3 direction);
    /// Shows "Perfect" with the streak it makes (shown from 2 on).
    void Pop(int32_t streak);
    /// A streak has ended: its pop goes at once.
    void EndPop() { popStreak_ = 0; }
    /// Pushes the view along push and lets it spring back.
    void Nudge(Vec3 push);

    /// The effect slots; those never used have startedAt below 0 and draw nothing.
    const std::array<Effect, kMostEffects>& Effects() const { return effects_; }
    /// Game time of the last pop, and its streak (0: no pop showing).
    double PopStartedAt() const { return popStartedAt_; }
    int32_t PopStreak() const { return popStreak_; }
    /// Game time of the last nudge, and its push.
    double NudgeStartedAt() const { return nudgeStartedAt_; }
    Vec3 NudgePush() const { return nudgePush_; }

    /// Forgets every effect (a new scene starts clear).
    void Clear();

private:
    void Add(EffectKind kind, Vec3 centre, Vec3 size, ObjectId object);

    std::array<Effect, kMostEffects> effects_{};
    size_t next_ = 0;
    uint32_t added_ = 0;
    double popStartedAt_ = 0.0;
    int32_t popStreak_ = 0;
    double nudgeStartedAt_ = 0.0;
    Vec3 nudgePush_;
};

}  // namespace hop
