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

}  // namespace

void ParticleBurst::Reflect(FieldVisitor& v) {
    v.Visit("count", count);
    v.Visit("speed", speed);
    v.Visit("size", size);
    v.Visit("gravity", gravity);
    v.Visit("materials", materials);
}

void ParticleBurst::Awake() {
    // Seeded from the object, not the game's generator, so a burst never changes gameplay.
    Random random(Object().SerialNumber() * 2654435761u);
    Vec3 origin = Object().Position();
    flakes_.resize(static_cast<size_t>(std::clamp(count, 0, kMostFlakes)));
    for (Flake& flake : flakes_) {
        float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        float spread = random.Range(0.2f, 0.8f);
        Vec3 direction = Normalize({std::cos(angle) * spread, 1.0f, std::sin(angle) * spread});
        flake.position = origin;
        flake.velocity = direction * (speed * random.Range(0.5f, 1.0f));
        flake.rotation = Quat::FromEuler(
            {random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f)});
        flake.spinAxis = Normalize(
            {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(0.1f, 1.0f)});
        flake.spinSpeed = random.Range(3.0f, 9.0f);
    }
}

void ParticleBurst::Update() {
    float dt = Engine().clock.deltaTime;
    for (Flake& flake : flakes_) {
        flake.velocity.y -= gravity * dt;
        // Air slows the flakes, so they drift down rather than drop.
        flake.velocity *= std::max(0.0f, 1.0f - 0.8f * dt);
        flake.position += flake.velocity * dt;
        flake.rotation =
            (Quat::AngleAxis(flake.spinSpeed * dt, flake.spinAxis) * flake.rotation).Normalized();
    }
}

}  // namespace hop
