#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/Random.h"
#include "common/VectorMath.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace hop {

namespace {

constexpr int32_t kMostFlakes = 2000;
/// How strongly the air brakes a flake (per second): thrown fast, it soon slows to a drift, so
/// it stops over its aim instead of sailing past.
constexpr float kDrag = 3.0f;
/// Side-to-side flutter of a falling flake: units per second, and sways per second.
constexpr float kSwaySpeed = 1.2f;
constexpr float kSwayRate = 5.0f;
/// Seconds at the end of its life over which a flake shrinks away.
constexpr float kFadeSeconds = 0.4f;

/// The launch speed that takes a flake from `from` to `to` in `seconds` under `gravity` and the
/// air's drag, as Update moves it: x(t) = x0 + (v0 + g/k) (1 - e^(-kt)) / k - (g/k) t.
Vec3 LaunchVelocity(Vec3 from, Vec3 to, float seconds, float gravity) {
    Vec3 fall{0, gravity / kDrag, 0};
    float reach = (1.0f - std::exp(-kDrag * seconds)) / kDrag;
    return (to - from + fall * seconds) / reach - fall;
}

}  // namespace

void ParticleBurst::Reflect(FieldVisitor& v) {
    v.Visit("count", count);
    v.Visit("aimAt", aimAt);
    v.Visit("height", height);
    v.Visit("spread", spread);
    v.Visit("flightSeconds", flightSeconds);
    v.Visit("lifetime", lifetime);
    v.Visit("size", size);
    v.Visit("gravity", gravity);
    v.Visit("materials", materials);
}

void ParticleBurst::Awake() {
    // Seeded from the object, not the game's generator, so a burst never changes gameplay.
    Random random(Object().SerialNumber() * 2654435761u);
    Vec3 origin = Object().Position();
    const SceneObject* aim = aimAt.Get();
    Vec3 above = (aim ? aim->Position() : origin) + Vec3{0, height, 0};
    float flight = std::max(0.05f, flightSeconds);
    flakes_.resize(static_cast<size_t>(std::clamp(count, 0, kMostFlakes)));
    for (Flake& flake : flakes_) {
        // Uniform over the disc: the square root keeps the middle from crowding.
        float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        float radius = spread * std::sqrt(random.Range(0.0f, 1.0f));
        Vec3 to = above + Vec3{std::cos(angle) * radius, random.Range(-0.5f, 0.5f) * spread,
                               std::sin(angle) * radius};
        flake.position = origin;
        flake.velocity = LaunchVelocity(origin, to, flight * random.Range(0.85f, 1.15f), gravity);
        flake.rotation = Quat::FromEuler(
            {random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f)});
        flake.spinAxis = Normalize(
            {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(0.1f, 1.0f)});
        flake.spinSpeed = random.Range(3.0f, 9.0f);
        flake.age = 0.0f;
        flake.lifetime = lifetime * random.Range(0.85f, 1.0f);
        flake.swayPhase = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        flake.scale = 1.0f;
    }
}

void ParticleBurst::Update() {
    float dt = Engine().clock.deltaTime;
    for (Flake& flake : flakes_) {
        if (flake.scale <= 0.0f) {
            continue;
        }
        flake.age += dt;
        flake.velocity.y -= gravity * dt;
        // Air slows the flakes, so they drift down rather than drop.
        flake.velocity *= std::exp(-kDrag * dt);
        flake.position += flake.velocity * dt;
        if (flake.velocity.y < 0.0f) {
            flake.position.x += kSwaySpeed * std::sin(flake.age * kSwayRate + flake.swayPhase) * dt;
        }
        flake.rotation =
            (Quat::AngleAxis(flake.spinSpeed * dt, flake.spinAxis) * flake.rotation).Normalized();
        float fade = std::min(kFadeSeconds, flake.lifetime);
        float left = flake.lifetime - flake.age;
        flake.scale = fade > 0.0f ? std::clamp(left / fade, 0.0f, 1.0f) : 0.0f;
    }
}

}  // namespace hop
