#include "engine/render/EffectPainter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "common/VectorMath.h"
#include "engine/scene/Scene.h"

namespace hop {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
/// Room for every effect at its most boxes (a ring's 4, dust's puffs, a flash's 1, sparks).
constexpr size_t kReservedBoxes = EffectBoard::kMostEffects * 16;

/// Distance from the eye up to which effects keep their own size.
constexpr float kNearDistance = 30.0f;

constexpr Color kRingColor{1.0f, 0.9f, 0.35f, 1.0f};
/// How far the ring widens beyond the block, and the width and height of its band.
constexpr float kRingGrowth = 1.4f;
constexpr float kRingBand = 0.4f;
constexpr float kRingHeight = 0.12f;

constexpr Color kDustColor{1.0f, 0.97f, 0.9f, 0.65f};
constexpr int kPuffs = 16;
/// How far a puff drifts out from the edge and up, and its size at birth and at the end.
constexpr float kDustReach = 1.6f;
constexpr float kDustRise = 0.6f;
constexpr float kPuffStart = 0.45f;
constexpr float kPuffEnd = 1.0f;

constexpr Color kFlashColor{1.0f, 1.0f, 1.0f, 0.9f};
/// How much the flash's shell stands out of the piece it covers, on each side.
constexpr float kFlashMargin = 0.05f;

constexpr Color kSparkColor{1.0f, 0.86f, 0.32f, 1.0f};
constexpr int kSparksPerHit = 7;
constexpr float kSparkSpeed = 5.0f;
constexpr float kSparkGravity = 14.0f;
constexpr float kSparkSize = 0.16f;

constexpr Color kPopColor{1.0f, 0.88f, 0.25f, 1.0f};
constexpr Color kStreakColor{1.0f, 0.62f, 0.2f, 1.0f};
/// Where the pop shows, as shares of the screen, and its letter heights.
constexpr float kPopY = 0.22f;
constexpr float kPopHeight = 0.065f;
constexpr float kStreakHeight = 0.05f;
/// Seconds over which the pop swells in.
constexpr float kPopInSeconds = 0.12f;

/// A number in [0, 1) from seed and i: the effects' own variety, never the game's random numbers.
float Hash01(uint32_t seed, uint32_t i) {
    uint32_t h = seed ^ (i * 0x9E3779B9u);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

/// Fast out, slow in: how far an effect has spread at share t of its life.
float EaseOut(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}

Color Faded(Color color, float share) {
    color.a *= std::clamp(share, 0.0f, 1.0f);
    return color;
}

/// Share of its life an effect begun at startedAt has had at seconds; outside [0, 1) it is not
/// drawn.
float LifeShare(double startedAt, double seconds, double lasts) {
    return static_cast<float>((seconds - startedAt) / lasts);
}

double Lifetime(EffectKind kind) {
    switch (kind) {
        case EffectKind::Ring:
            return EffectBoard::kRingSeconds;
        case EffectKind::Dust:
            return EffectBoard::kDustSeconds;
        case EffectKind::Flash:
            return EffectBoard::kFlashSeconds;
        case EffectKind::Sparks:
            return EffectBoard::kSparkSeconds;
    }
    return 0.0;
}

}  // namespace

EffectPainter::EffectPainter() {
    boxes_.reserve(kReservedBoxes);
}

void EffectPainter::Paint(const EffectBoard& board, const Scene& scene, double seconds, Vec3 eye) {
    boxes_.clear();
    for (const Effect& effect : board.Effects()) {
        double lasts = Lifetime(effect.kind);
        float t = LifeShare(effect.startedAt, seconds, lasts);
        if (t < 0.0f || t >= 1.0f) {
            continue;
        }
        // Seen from far off (a long straight tower, a big battle) an effect grows to stay as
        // large on screen as it is close up.
        float zoom = std::max(1.0f, Distance(eye, effect.centre) / kNearDistance);
        switch (effect.kind) {
            case EffectKind::Ring:
                PaintRing(effect.centre, effect.size, t, zoom);
                break;
            case EffectKind::Dust:
                PaintDust(effect.centre, effect.size, effect.seed, t, zoom);
                break;
            case EffectKind::Flash:
                PaintFlash(scene, effect, t);
                break;
            case EffectKind::Sparks:
                PaintSparks(effect.centre, effect.size, effect.seed, t * static_cast<float>(lasts),
                            t, zoom);
                break;
        }
    }
    PaintPop(board, seconds);
}

void EffectPainter::PaintRing(Vec3 centre, Vec3 size, float t, float zoom) {
    float grow = kRingGrowth * zoom * EaseOut(t);
    float band = kRingBand * zoom * (1.0f - 0.6f * t);
    float halfX = 0.5f * size.x + grow + 0.5f * band;
    float halfZ = 0.5f * size.z + grow + 0.5f * band;
    float y = centre.y + 0.5f * size.y + 0.5f * kRingHeight;
    Color color = Faded(kRingColor, 2.0f * (1.0f - t));
    // Two long sides across the corners, two short ones between them: no overlap darkens a
    // corner.
    for (float side : {-1.0f, 1.0f}) {
        boxes_.push_back({{centre.x, y, centre.z + side * halfZ},
                          Quat::Identity(),
                          {2.0f * halfX + band, kRingHeight * zoom, band},
                          color});
        boxes_.push_back({{centre.x + side * halfX, y, centre.z},
                          Quat::Identity(),
                          {band, kRingHeight * zoom, std::max(0.0f, 2.0f * halfZ - band)},
                          color});
    }
}

void EffectPainter::PaintDust(Vec3 centre, Vec3 size, uint32_t seed, float t, float zoom) {
    float spread = EaseOut(t);
    float halfX = 0.5f * size.x;
    float halfZ = 0.5f * size.z;
    float perimeter = 4.0f * (halfX + halfZ);
    if (perimeter <= 0.0f) {
        return;
    }
    Color color = Faded(kDustColor, (1.0f - t) * (1.0f - t));
    float bottom = centre.y - 0.5f * size.y;
    for (int i = 0; i < kPuffs; ++i) {
        auto index = static_cast<uint32_t>(i);
        // Walk round the footprint's edge: along +X on the near side, then +Z, -X, -Z.
        float along = (static_cast<float>(i) + Hash01(seed, index)) / kPuffs * perimeter;
        Vec3 edge;
        Vec3 out;
        if (along < 2.0f * halfX) {
            edge = {-halfX + along, 0, -halfZ};
            out = {0, 0, -1};
        } else if ((along -= 2.0f * halfX) < 2.0f * halfZ) {
            edge = {halfX, 0, -halfZ + along};
            out = {1, 0, 0};
        } else if ((along -= 2.0f * halfZ) < 2.0f * halfX) {
            edge = {halfX - along, 0, halfZ};
            out = {0, 0, 1};
        } else {
            along -= 2.0f * halfX;
            edge = {-halfX, 0, halfZ - along};
            out = {-1, 0, 0};
        }
        float reach = kDustReach * zoom * (0.6f + 0.4f * Hash01(seed, index + 101u)) * spread;
        Vec3 at{centre.x + edge.x + out.x * reach,
                bottom + kDustRise * zoom * spread * (0.5f + Hash01(seed, index + 202u)),
                centre.z + edge.z + out.z * reach};
        float puff = (kPuffStart + (kPuffEnd - kPuffStart) * spread) * zoom;
        float yaw = 360.0f * Hash01(seed, index + 303u);
        boxes_.push_back({at, Quat::FromEuler({0, yaw, 0}), {puff, puff * 0.6f, puff}, color});
    }
}

void EffectPainter::PaintFlash(const Scene& scene, const Effect& effect, float t) {
    const SceneObject* object = scene.Get(effect.object);
    if (!object || !object->ActiveInHierarchy()) {
        return;
    }
    Vec3 size = object->LossyScale();
    size = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    // A cut of nothing leaves a piece of no volume: there is nothing to light.
    if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) {
        return;
    }
    Vec3 margin{kFlashMargin, kFlashMargin, kFlashMargin};
    boxes_.push_back({object->Position(), object->Rotation(), size + margin * 2.0f,
                      Faded(kFlashColor, 1.0f - t)});
}

void EffectPainter::PaintSparks(Vec3 at, Vec3 direction, uint32_t seed, float age, float t,
                                float zoom) {
    Vec3 ahead = SqrLength(direction) > 0.0f ? Normalize(direction) : Vec3{0, 1, 0};
    float size = kSparkSize * zoom * (1.0f - t);
    for (int i = 0; i < kSparksPerHit; ++i) {
        auto index = static_cast<uint32_t>(i) * 3u;
        float angle = 2.0f * kPi * (static_cast<float>(i) + Hash01(seed, index)) / kSparksPerHit;
        Vec3 scatter{std::cos(angle), 0.6f + Hash01(seed, index + 1u), std::sin(angle)};
        Vec3 velocity = Normalize(ahead * 0.8f + scatter) * (kSparkSpeed * zoom) *
                        (0.7f + 0.6f * Hash01(seed, index + 2u));
        Vec3 position = at + velocity * age - Vec3{0, 0.5f * kSparkGravity * zoom * age * age, 0};
        boxes_.push_back(
            {position, Quat::LookRotation(velocity), {size, size, size * 2.5f}, kSparkColor});
    }
}

void EffectPainter::PaintPop(const EffectBoard& board, double seconds) {
    lineCount_ = 0;
    float age = static_cast<float>(seconds - board.PopStartedAt());
    float t = age / static_cast<float>(EffectBoard::kPopSeconds);
    if (board.PopStreak() <= 0 || t < 0.0f || t >= 1.0f) {
        return;
    }
    // Swells past its size, settles, then fades over the last 40 % while it rises a little.
    float swell = age < kPopInSeconds ? 0.6f + 0.55f * (age / kPopInSeconds)
                                      : 1.0f + 0.15f * std::exp(-(age - kPopInSeconds) * 18.0f);
    float fade = std::clamp((1.0f - t) / 0.4f, 0.0f, 1.0f);
    float rise = 0.02f * t;
    lines_[lineCount_++] = {"Perfect", 0.5f, kPopY - rise, kPopHeight * swell,
                            Faded(kPopColor, fade)};
    if (board.PopStreak() < 2) {
        return;
    }
    streakText_[0] = 'x';
    auto [end, fault] = std::to_chars(streakText_.data() + 1,
                                      streakText_.data() + streakText_.size(), board.PopStreak());
    if (fault != std::errc()) {
        return;
    }
    std::string_view streak(streakText_.data(), static_cast<size_t>(end - streakText_.data()));
    lines_[lineCount_++] = {streak, 0.5f, kPopY - rise + 1.3f * kPopHeight, kStreakHeight * swell,
                            Faded(kStreakColor, fade)};
}

CameraView EffectPainter::Nudged(const EffectBoard& board, CameraView view, double seconds) {
    float t = LifeShare(board.NudgeStartedAt(), seconds, EffectBoard::kNudgeSeconds);
    if (t < 0.0f || t >= 1.0f) {
        return view;
    }
    // Out and back once, quick to push and slower to settle.
    Vec3 offset = board.NudgePush() * (std::sin(kPi * std::sqrt(t)) * (1.0f - t));
    view.eye += offset;
    view.target += offset;
    return view;
}

}  // namespace hop
