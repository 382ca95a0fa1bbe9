// Two scenes stepped three ways, back to back: the crush (two grids of 100 upright boxes driven
// into each other over a ground box) and a pile (300 free cubes dropped in leaning columns that
// fall into a heap). Each runs on stock Bullet as a user would set it up (Bullet's own allocator,
// its default split impulse, a motion state per body), on raw Bullet with the engine's settings
// (the block-pool allocator, a split-impulse threshold of 0), and through our components on scene
// objects. So the cost of our settings (tuned / stock) and of the component layer (components /
// tuned) are reported apart. Prints each median (ms per step after the first 20 of 500), the
// ratios, heap allocations per step, and how far apart the runs ended.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AllocationHook.h"
#include "Stats.h"
#include "common/VectorMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WorldSettings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace {

using hop::Vec3;
using hop::bench::HeapAllocations;
using hop::bench::Median;

constexpr int kSteps = 500;
constexpr int kWarmupSteps = 20;
constexpr float kSpeed = 8.0f;
constexpr float kStep = static_cast<float>(hop::PhysicsWorld::kFixedStep);
constexpr int32_t kUprightMask = hop::RigidBody::kFreezePositionY |
                                 hop::RigidBody::kFreezeRotationX |
                                 hop::RigidBody::kFreezeRotationZ;
constexpr Vec3 kGroundHalfExtents{50.0f, 0.5f, 50.0f};

/// One moving box of a scene; driven boxes head for the other side's centroid every step.
struct BoxLayout {
    Vec3 position;
    Vec3 size;
    int32_t constraints = 0;
    int side = 0;
};

/// A scene: its boxes, and whether they are driven (the crush) or left to gravity (the pile).
struct SceneLayout {
    const char* name;
    std::vector<BoxLayout> boxes;
    bool driven = false;
};

SceneLayout CrushScene() {
    constexpr int kGrid = 10;
    SceneLayout scene{"crush", {}, true};
    for (int side : {1, -1}) {
        for (int i = 0; i < kGrid; ++i) {
            for (int j = 0; j < kGrid; ++j) {
                Vec3 at{static_cast<float>(i) - 4.5f, 0.5f, static_cast<float>(side * (3 + j))};
                scene.boxes.push_back({at, {0.5f, 1.0f, 0.5f}, kUprightMask, side});
            }
        }
    }
    return scene;
}

SceneLayout PileScene() {
    constexpr int kColumns = 6;
    constexpr int kRows = 5;
    constexpr int kLayers = 10;
    SceneLayout scene{"pile", {}, false};
    for (int layer = 0; layer < kLayers; ++layer) {
        for (int i = 0; i < kColumns; ++i) {
            for (int j = 0; j < kRows; ++j) {
                // Each layer shifted a little further so the columns lean and topple.
                float lean = 0.12f * static_cast<float>(layer) * (((i + j) % 2) ? 1.0f : -1.0f);
                Vec3 at{1.1f * static_cast<float>(i) - 2.75f + lean,
                        0.5f + 1.02f * static_cast<float>(layer),
                        1.1f * static_cast<float>(j) - 2.2f + 0.5f * lean};
                scene.boxes.push_back({at, {1.0f, 1.0f, 1.0f}, 0, 0});
            }
        }
    }
    return scene;
}

/// The velocity that drives a box at from toward centroid, in the XZ plane.
Vec3 Drive(Vec3 from, Vec3 centroid) {
    Vec3 toward = centroid - from;
    toward.y = 0.0f;
    return hop::Normalize(toward) * kSpeed;
}

/// Centroids of the +1 and -1 sides.
void Centroids(const SceneLayout& scene, const std::vector<Vec3>& positions, Vec3 out[2]) {
    Vec3 sums[2];
    float counts[2] = {0.0f, 0.0f};
    for (size_t k = 0; k < positions.size(); ++k) {
        int s = scene.boxes[k].side > 0 ? 0 : 1;
        sums[s] += positions[k];
        counts[s] += 1.0f;
    }
    for (int s = 0; s < 2; ++s) {
        out[s] = counts[s] > 0.0f ? sums[s] / counts[s] : Vec3{};
    }
}

/// The velocity box k of a driven scene is given before a step.
Vec3 Steering(const SceneLayout& scene, size_t k, const Vec3 centroids[2], Vec3 position) {
    return Drive(position, centroids[scene.boxes[k].side > 0 ? 1 : 0]);
}

/// How a raw Bullet world is set up.
enum class Setup {
    /// As a user would: Bullet's allocator, its default split impulse, motion states.
    Stock,
    /// With the engine's settings: the block pool, a split-impulse threshold of 0, four solver
    /// passes, and no contacts between a held unit and the ground under it.
    Tuned,
};

/// While alive, Bullet allocates with its own functions instead of the engine's block pool.
/// Bullet frees with whatever is installed, so the world must die while this lives.
class StockBulletMemory {
public:
    explicit StockBulletMemory(bool on) : on_(on) {
        if (on_) {
            btAlignedAllocSetCustomAligned(nullptr, nullptr);
        }
    }
    ~StockBulletMemory() {
        if (on_) {
            btAlignedAllocSetCustomAligned(hop::AllocateForBullet, hop::ReleaseForBullet);
        }
    }
    StockBulletMemory(const StockBulletMemory&) = delete;
    StockBulletMemory& operator=(const StockBulletMemory&) = delete;

private:
    bool on_;
};

btVector3 AxisFactors(int32_t mask, int32_t xBit, int32_t yBit, int32_t zBit) {
    return {(mask & xBit) ? 0.0f : 1.0f, (mask & yBit) ? 0.0f : 1.0f, (mask & zBit) ? 0.0f : 1.0f};
}

/// A scene on Bullet alone.
class RawWorld {
public:
    RawWorld(const SceneLayout& scene, Setup setup) : scene_(scene), stock_(setup == Setup::Stock) {
        world_.setGravity(btVector3(0.0f, hop::PhysicsWorld::kGravity, 0.0f));
        if (!stock_) {
            hop::ApplyWorldSettings(world_, dispatcher_);
        }
        ground_ = MakeBody(0.0f, &groundShape_, {0.0f, -0.5f, 0.0f});
        world_.addRigidBody(ground_.get());
        for (const BoxLayout& layout : scene.boxes) {
            Vec3 half = layout.size * 0.5f;
            shapes_.push_back(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)));
            auto body = MakeBody(1.0f, shapes_.back().get(), layout.position);
            body->setLinearFactor(AxisFactors(layout.constraints, hop::RigidBody::kFreezePositionX,
                                              hop::RigidBody::kFreezePositionY,
                                              hop::RigidBody::kFreezePositionZ));
            body->setAngularFactor(AxisFactors(layout.constraints, hop::RigidBody::kFreezeRotationX,
                                               hop::RigidBody::kFreezeRotationY,
                                               hop::RigidBody::kFreezeRotationZ));
            if (scene.driven) {
                body->forceActivationState(DISABLE_DEACTIVATION);
            }
            world_.addRigidBody(body.get());
            boxes_.push_back(std::move(body));
        }
        positions_.resize(boxes_.size());
    }
    ~RawWorld() {
        for (auto& box : boxes_) {
            world_.removeRigidBody(box.get());
        }
        world_.removeRigidBody(ground_.get());
    }
    RawWorld(const RawWorld&) = delete;
    RawWorld& operator=(const RawWorld&) = delete;

    void Step() {
        if (scene_.driven) {
            for (size_t k = 0; k < boxes_.size(); ++k) {
                positions_[k] = Position(k);
            }
            Vec3 centroids[2];
            Centroids(scene_, positions_, centroids);
            for (size_t k = 0; k < boxes_.size(); ++k) {
                Vec3 v = Steering(scene_, k, centroids, positions_[k]);
                boxes_[k]->setLinearVelocity(btVector3(v.x, v.y, v.z));
            }
        }
        world_.stepSimulation(kStep, 0, kStep);
    }

    /// Where box k is, read as its setup reads it: from its motion state on stock Bullet.
    Vec3 Position(size_t k) const {
        btTransform pose;
        if (stock_) {
            boxes_[k]->getMotionState()->getWorldTransform(pose);
        } else {
            pose = boxes_[k]->getWorldTransform();
        }
        const btVector3& origin = pose.getOrigin();
        return {origin.x(), origin.y(), origin.z()};
    }

private:
    std::unique_ptr<btRigidBody> MakeBody(float mass, btCollisionShape* shape, Vec3 at) {
        btTransform pose(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (mass > 0.0f) {
            shape->calculateLocalInertia(mass, inertia);
        }
        btMotionState* motion = nullptr;
        if (stock_) {
            motionStates_.push_back(std::make_unique<btDefaultMotionState>(pose));
            motion = motionStates_.back().get();
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, motion, shape, inertia);
        info.m_startWorldTransform = pose;
        info.m_friction = 0.5f;
        info.m_restitution = 0.0f;
        return std::make_unique<btRigidBody>(info);
    }

    const SceneLayout& scene_;
    bool stock_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    btBoxShape groundShape_{
        btVector3(kGroundHalfExtents.x, kGroundHalfExtents.y, kGroundHalfExtents.z)};
    std::vector<std::unique_ptr<btBoxShape>> shapes_;
    std::vector<std::unique_ptr<btDefaultMotionState>> motionStates_;
    std::unique_ptr<btRigidBody> ground_;
    std::vector<std::unique_ptr<btRigidBody>> boxes_;
    std::vector<Vec3> positions_;
};

/// A scene through RigidBody and BoxCollider components on scene objects.
class ComponentWorld {
public:
    explicit ComponentWorld(const SceneLayout& scene) : scene_(scene) {
        hop::Engine().scene = &objects_;
        hop::Engine().physics = &physics_;
        hop::SceneObject* ground = objects_.CreateObject("Ground");
        ground->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<hop::BoxCollider>()->SetSize(kGroundHalfExtents * 2.0f);
        for (const BoxLayout& layout : scene.boxes) {
            hop::SceneObject* box = objects_.CreateObject("Box");
            box->SetPosition(layout.position);
            box->AddComponent<hop::BoxCollider>()->SetSize(layout.size);
            auto* body = box->AddComponent<hop::RigidBody>();
            body->SetConstraints(layout.constraints);
            bodies_.push_back(body);
        }
        positions_.resize(bodies_.size());
    }
    ~ComponentWorld() {
        hop::Engine().physics = nullptr;
        hop::Engine().scene = nullptr;
    }
    ComponentWorld(const ComponentWorld&) = delete;
    ComponentWorld& operator=(const ComponentWorld&) = delete;

    void Step() {
        if (scene_.driven) {
            for (size_t k = 0; k < bodies_.size(); ++k) {
                positions_[k] = Position(k);
            }
            Vec3 centroids[2];
            Centroids(scene_, positions_, centroids);
            for (size_t k = 0; k < bodies_.size(); ++k) {
                bodies_[k]->SetVelocity(Steering(scene_, k, centroids, positions_[k]));
            }
        }
        physics_.Simulate(hop::PhysicsWorld::kFixedStep);
    }

    Vec3 Position(size_t k) const { return bodies_[k]->Object().Position(); }

private:
    const SceneLayout& scene_;
    hop::Scene objects_;
    hop::PhysicsWorld physics_;
    std::vector<hop::RigidBody*> bodies_;
    std::vector<Vec3> positions_;
};

/// The samples of one scene run one way.
struct RunResult {
    std::vector<double> stepMs;
    uint64_t steadyAllocations = 0;
    int steadySteps = 0;
    std::vector<Vec3> finalPositions;
};

/// The three ways of one scene.
struct SceneResult {
    RunResult stock;
    RunResult tuned;
    RunResult components;
};

std::map<std::string, SceneResult> gResults;

template <class World>
double Run(World& world, RunResult& result) {
    double runSeconds = 0.0;
    for (int step = 0; step < kSteps; ++step) {
        uint64_t allocationsBefore = HeapAllocations();
        auto start = std::chrono::steady_clock::now();
        world.Step();
        auto end = std::chrono::steady_clock::now();
        double seconds = std::chrono::duration<double>(end - start).count();
        runSeconds += seconds;
        if (step >= kWarmupSteps) {
            result.stepMs.push_back(seconds * 1000.0);
            result.steadyAllocations += HeapAllocations() - allocationsBefore;
            ++result.steadySteps;
        }
    }
    return runSeconds;
}

template <class World>
void KeepFinal(const World& world, size_t count, RunResult& result) {
    result.finalPositions.clear();
    for (size_t k = 0; k < count; ++k) {
        result.finalPositions.push_back(world.Position(k));
    }
}

double RunRaw(const SceneLayout& scene, Setup setup, RunResult& result) {
    StockBulletMemory memory(setup == Setup::Stock);
    RawWorld world(scene, setup);
    double seconds = Run(world, result);
    KeepFinal(world, scene.boxes.size(), result);
    return seconds;
}

double RunComponents(const SceneLayout& scene, RunResult& result) {
    ComponentWorld world(scene);
    double seconds = Run(world, result);
    KeepFinal(world, scene.boxes.size(), result);
    return seconds;
}

// Each iteration runs the scene all three ways back to back, so a slow patch of the machine
// hits each alike.
void Scene(benchmark::State& state, SceneLayout (*make)()) {
    const SceneLayout scene = make();
    SceneResult& result = gResults[scene.name];
    for (auto _ : state) {
        state.SetIterationTime(RunRaw(scene, Setup::Stock, result.stock) +
                               RunRaw(scene, Setup::Tuned, result.tuned) +
                               RunComponents(scene, result.components));
    }
    double stock = Median(result.stock.stepMs);
    double tuned = Median(result.tuned.stepMs);
    double components = Median(result.components.stepMs);
    state.counters["stock_ms"] = stock;
    state.counters["tuned_ms"] = tuned;
    state.counters["components_ms"] = components;
    state.counters["settings_ratio"] = tuned / stock;
    state.counters["layer_ratio"] = components / tuned;
}

BENCHMARK_CAPTURE(Scene, crush, CrushScene)
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Scene, pile, PileScene)
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

float LargestDifference(const RunResult& a, const RunResult& b) {
    float largest = 0.0f;
    for (size_t k = 0; k < a.finalPositions.size() && k < b.finalPositions.size(); ++k) {
        largest = std::max(largest, hop::Distance(a.finalPositions[k], b.finalPositions[k]));
    }
    return largest;
}

double PerStep(const RunResult& run) {
    return run.steadySteps > 0 ? static_cast<double>(run.steadyAllocations) / run.steadySteps : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* missed = nullptr;
    if (!hop::bench::CountsEveryPath(missed)) {
        std::fprintf(stderr, "the allocation counter misses %s\n", missed);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gResults.empty()) {
        return 0;
    }
    std::printf(
        "\nmedian ms per step; settings = tuned / stock (our Bullet settings), "
        "layer = components / tuned (the component layer)\n");
    std::printf("%-6s %9s %9s %11s %9s %7s %7s\n", "scene", "stock", "tuned", "components",
                "settings", "layer", "total");
    for (auto& [name, result] : gResults) {
        double stock = Median(result.stock.stepMs);
        double tuned = Median(result.tuned.stepMs);
        double components = Median(result.components.stepMs);
        std::printf("%-6s %9.4f %9.4f %11.4f %9.3f %7.3f %7.3f\n", name.c_str(), stock, tuned,
                    components, tuned / stock, components / tuned, components / stock);
    }
    std::printf("heap allocations per step after warm-up (every allocation path counted)\n");
    for (auto& [name, result] : gResults) {
        std::printf("  %-6s stock %.2f, tuned %.2f, components %.2f\n", name.c_str(),
                    PerStep(result.stock), PerStep(result.tuned), PerStep(result.components));
    }
    std::printf("largest final position difference\n");
    for (auto& [name, result] : gResults) {
        std::printf("  %-6s tuned vs components %g, stock vs tuned %g\n", name.c_str(),
                    LargestDifference(result.tuned, result.components),
                    LargestDifference(result.stock, result.tuned));
    }
    return 0;
}
