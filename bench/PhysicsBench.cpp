// The crush scene: two grids of 100 boxes driven into each other over a ground box, stepped on
// raw Bullet calls and through our components on scene objects. Prints both medians (ms per step
// after the first 20 of 500), their ratio, heap allocations per step, and whether the two runs
// ended in the same state.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "common/VectorMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace {

size_t gAllocations = 0;

}  // namespace

// Counting replacements of the global allocator; GCC mistakes free() inside a replaced
// operator delete for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    ++gAllocations;
    if (void* pointer = std::malloc(size ? size : 1)) {
        return pointer;
    }
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    return operator new(size);
}
void operator delete(void* pointer) noexcept {
    std::free(pointer);
}
void operator delete[](void* pointer) noexcept {
    std::free(pointer);
}
void operator delete(void* pointer, size_t) noexcept {
    std::free(pointer);
}
void operator delete[](void* pointer, size_t) noexcept {
    std::free(pointer);
}
#pragma GCC diagnostic pop

namespace {

using hop::Vec3;

constexpr int kSteps = 500;
constexpr int kWarmupSteps = 20;
constexpr int kGrid = 10;
constexpr int kBoxesPerSide = kGrid * kGrid;
constexpr float kSpeed = 8.0f;
constexpr float kStep = static_cast<float>(hop::PhysicsWorld::kFixedStep);
constexpr int32_t kUprightMask = 84;
constexpr Vec3 kBoxSize{0.5f, 1.0f, 0.5f};
constexpr Vec3 kGroundHalfExtents{50.0f, 0.5f, 50.0f};

/// Box j of row i in the grid on side +1 or -1.
Vec3 GridPosition(int side, int i, int j) {
    return {static_cast<float>(i) - 4.5f, 0.5f, static_cast<float>(side * (3 + j))};
}

/// The velocity that drives a box at from toward the other grid's centroid, in the XZ plane.
Vec3 Drive(Vec3 from, Vec3 centroid) {
    Vec3 toward = centroid - from;
    toward.y = 0.0f;
    return hop::Normalize(toward) * kSpeed;
}

Vec3 Centroid(const Vec3* positions) {
    Vec3 sum;
    for (int k = 0; k < kBoxesPerSide; ++k) {
        sum += positions[k];
    }
    return sum / static_cast<float>(kBoxesPerSide);
}

/// The crush scene on Bullet alone.
class RawCrush {
public:
    RawCrush() : boxShape_(btVector3(kBoxSize.x, kBoxSize.y, kBoxSize.z) * 0.5f) {
        world_.setGravity(btVector3(0.0f, hop::PhysicsWorld::kGravity, 0.0f));
        // As the engine's world sets it, so both sides solve the same contacts.
        world_.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
        ground_ = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(
            0.0f, nullptr, &groundShape_, btVector3(0.0f, 0.0f, 0.0f)));
        ground_->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(0.0f, -0.5f, 0.0f)));
        world_.addRigidBody(ground_.get());
        btVector3 inertia;
        boxShape_.calculateLocalInertia(1.0f, inertia);
        for (int side : {1, -1}) {
            for (int i = 0; i < kGrid; ++i) {
                for (int j = 0; j < kGrid; ++j) {
                    Vec3 p = GridPosition(side, i, j);
                    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &boxShape_,
                                                                  inertia);
                    info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
                    info.m_friction = 0.5f;
                    info.m_restitution = 0.0f;
                    auto body = std::make_unique<btRigidBody>(info);
                    body->setLinearFactor(btVector3(1.0f, 0.0f, 1.0f));
                    body->setAngularFactor(btVector3(0.0f, 1.0f, 0.0f));
                    body->forceActivationState(DISABLE_DEACTIVATION);
                    world_.addRigidBody(body.get());
                    boxes_.push_back(std::move(body));
                }
            }
        }
        positions_.resize(boxes_.size());
    }
    ~RawCrush() {
        for (auto& box : boxes_) {
            world_.removeRigidBody(box.get());
        }
        world_.removeRigidBody(ground_.get());
    }

    void Step() {
        for (size_t k = 0; k < boxes_.size(); ++k) {
            const btVector3& origin = boxes_[k]->getWorldTransform().getOrigin();
            positions_[k] = {origin.x(), origin.y(), origin.z()};
        }
        Vec3 centroids[2] = {Centroid(&positions_[0]), Centroid(&positions_[kBoxesPerSide])};
        for (size_t k = 0; k < boxes_.size(); ++k) {
            Vec3 v = Drive(positions_[k], centroids[k < kBoxesPerSide ? 1 : 0]);
            boxes_[k]->setLinearVelocity(btVector3(v.x, v.y, v.z));
        }
        world_.stepSimulation(kStep, 0, kStep);
    }

    Vec3 Position(size_t k) const { return positions_[k]; }
    Vec3 FinalPosition(size_t k) const {
        const btVector3& origin = boxes_[k]->getWorldTransform().getOrigin();
        return {origin.x(), origin.y(), origin.z()};
    }

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    btBoxShape groundShape_{
        btVector3(kGroundHalfExtents.x, kGroundHalfExtents.y, kGroundHalfExtents.z)};
    btBoxShape boxShape_;
    std::unique_ptr<btRigidBody> ground_;
    std::vector<std::unique_ptr<btRigidBody>> boxes_;
    std::vector<Vec3> positions_;
};

/// The crush scene through RigidBody and BoxCollider components on scene objects.
class EngineCrush {
public:
    EngineCrush() {
        hop::Engine().scene = &scene_;
        hop::Engine().physics = &physics_;
        hop::SceneObject* ground = scene_.CreateObject("Ground");
        ground->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<hop::BoxCollider>()->SetSize(kGroundHalfExtents * 2.0f);
        for (int side : {1, -1}) {
            for (int i = 0; i < kGrid; ++i) {
                for (int j = 0; j < kGrid; ++j) {
                    hop::SceneObject* box = scene_.CreateObject("Box");
                    box->SetPosition(GridPosition(side, i, j));
                    box->AddComponent<hop::BoxCollider>()->SetSize(kBoxSize);
                    auto* body = box->AddComponent<hop::RigidBody>();
                    body->SetConstraints(kUprightMask);
                    bodies_.push_back(body);
                }
            }
        }
        positions_.resize(bodies_.size());
    }
    ~EngineCrush() {
        hop::Engine().physics = nullptr;
        hop::Engine().scene = nullptr;
    }

    void Step() {
        for (size_t k = 0; k < bodies_.size(); ++k) {
            positions_[k] = bodies_[k]->Object().Position();
        }
        Vec3 centroids[2] = {Centroid(&positions_[0]), Centroid(&positions_[kBoxesPerSide])};
        for (size_t k = 0; k < bodies_.size(); ++k) {
            bodies_[k]->SetVelocity(Drive(positions_[k], centroids[k < kBoxesPerSide ? 1 : 0]));
        }
        physics_.Simulate(hop::PhysicsWorld::kFixedStep);
    }

    Vec3 FinalPosition(size_t k) const { return bodies_[k]->Object().Position(); }

private:
    hop::Scene scene_;
    hop::PhysicsWorld physics_;
    std::vector<hop::RigidBody*> bodies_;
    std::vector<Vec3> positions_;
};

struct CrushResult {
    std::vector<double> stepMs;
    size_t steadyAllocations = 0;
    size_t steadySteps = 0;
    std::vector<Vec3> finalPositions;

    /// Median of the samples so far (reorders them).
    double Median() {
        if (stepMs.empty()) {
            return 0.0;
        }
        auto middle = stepMs.begin() + static_cast<ptrdiff_t>(stepMs.size() / 2);
        std::nth_element(stepMs.begin(), middle, stepMs.end());
        return *middle;
    }
};

CrushResult gRaw;
CrushResult gEngine;

template <class Crush>
double RunCrush(CrushResult& result) {
    Crush crush;
    double runSeconds = 0.0;
    for (int step = 0; step < kSteps; ++step) {
        size_t allocationsBefore = gAllocations;
        auto start = std::chrono::steady_clock::now();
        crush.Step();
        auto end = std::chrono::steady_clock::now();
        double seconds = std::chrono::duration<double>(end - start).count();
        runSeconds += seconds;
        if (step >= kWarmupSteps) {
            result.stepMs.push_back(seconds * 1000.0);
            result.steadyAllocations += gAllocations - allocationsBefore;
            ++result.steadySteps;
        }
    }
    result.finalPositions.clear();
    for (size_t k = 0; k < 2 * kBoxesPerSide; ++k) {
        result.finalPositions.push_back(crush.FinalPosition(k));
    }
    return runSeconds;
}

// Each iteration runs the scene once on raw Bullet and once through the components, back to
// back, so a slow patch of the machine hits both sides alike.
void Crush(benchmark::State& state) {
    for (auto _ : state) {
        state.SetIterationTime(RunCrush<RawCrush>(gRaw) + RunCrush<EngineCrush>(gEngine));
    }
    double raw = gRaw.Median();
    double engine = gEngine.Median();
    state.counters["raw_ms"] = raw;
    state.counters["components_ms"] = engine;
    state.counters["ratio"] = engine / raw;
}

BENCHMARK(Crush)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gRaw.stepMs.empty() || gEngine.stepMs.empty()) {
        return 0;
    }
    double raw = gRaw.Median();
    double engine = gEngine.Median();
    float maxDifference = 0.0f;
    for (size_t k = 0; k < gRaw.finalPositions.size(); ++k) {
        maxDifference = std::max(maxDifference,
                                 hop::Distance(gRaw.finalPositions[k], gEngine.finalPositions[k]));
    }
    std::printf("crush median ms/step: raw Bullet %.4f, components %.4f, ratio %.3f\n", raw, engine,
                engine / raw);
    std::printf("heap allocations in %zu steps after warm-up: raw %zu, components %zu\n",
                gEngine.steadySteps, gRaw.steadyAllocations, gEngine.steadyAllocations);
    std::printf("largest final position difference between the two runs: %g\n", maxDifference);
    return 0;
}
