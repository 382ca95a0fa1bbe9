// Frame cost of a real battle of the game at 25, 100 and 400 units a side: the scene's own units
// march off a one-block tower into the enemy squad and fight (melee, targeting, health-drain
// routines) while the bot plays. Each frame is split into physics (the fixed steps through our
// components) and game logic (updates, routines, removals); heap allocations are counted in
// every frame. Prints medians, how each part grows from one size to the next, the logic's share
// of a physics step, and the allocations of the march and the battle.
//
// Where steady frames allocate: HOPSTACK_ALLOC_TRACE=200 bench/BattleBench 2>trace.txt
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BattleScene.h"
#include "GameRig.h"
#include "LevelSamples.h"
#include "engine/scene/Scene.h"

namespace {

using hop::bench::GameRig;
using hop::bench::LevelSamples;
using hop::bench::Median;

/// Frames of the battle measured once it has begun (15 s of game time).
constexpr int kBattleFrames = 900;
/// Longest the run may take to reach the battle.
constexpr int kFramesToBattle = 60 * 60;

/// One army size: its first battle in the process (the block pool still growing) and
/// the same battle again after a reload of the scene, which the timings come from.
struct SizeResult {
    LevelSamples first;
    LevelSamples again;
    int unitsLeft = 0;
    int enemiesLeft = 0;
};

std::map<int, SizeResult> gResults;

/// Plays the battle of the level now loaded; false with a message when it could not.
bool RunBattle(GameRig& rig, bool trace, LevelSamples& samples, SizeResult& size,
               std::string& error) {
    samples = hop::bench::PlayMeasured(rig, kFramesToBattle + kBattleFrames, kBattleFrames, trace);
    const auto* player = rig.GetScene().FindObjectOfType<hop::PlayerController>();
    if (player && player->ballManager && player->levelController) {
        size.unitsLeft = static_cast<int>(player->ballManager->balls.size());
        size.enemiesLeft = static_cast<int>(player->levelController->enemies.size());
    }
    if (samples.battle.frames == 0) {
        error = "the battle never began";
        return false;
    }
    return true;
}

void Battle(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    SizeResult& size = gResults[k];
    std::string error;
    GameRig rig(hop::bench::BattleSceneJson(k), 1.0f, 1);
    if (!rig.Loaded() || !RunBattle(rig, false, size.first, size, error)) {
        state.SkipWithError(rig.Loaded() ? error.c_str() : rig.Error().c_str());
        return;
    }
    for (auto _ : state) {
        // The measured part of a battle ends while the level goes on: reload it as it stands.
        if (!rig.Reload()) {
            state.SkipWithError("the scene was not built again");
            return;
        }
        auto start = std::chrono::steady_clock::now();
        if (!RunBattle(rig, true, size.again, size, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["units_per_side"] = k * k;
    state.counters["logic_ms"] = Median(size.again.battle.logicMs);
    state.counters["physics_ms"] = Median(size.again.battle.physicsMs);
}

BENCHMARK(Battle)->ArgName("rows")->Arg(5)->Arg(10)->Arg(20)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kMillisecond);

/// Whether frames run part by part end where Runtime::Frame ends, over the stacking, the march
/// and the start of a battle.
bool TimedFramesMatchRuntime() {
    constexpr int kFrames = 900;
    uint64_t hashes[2] = {};
    for (int timed = 0; timed < 2; ++timed) {
        GameRig rig(hop::bench::BattleSceneJson(5), 1.0f, 1);
        if (!rig.Loaded()) {
            return false;
        }
        for (int frame = 0; frame < kFrames; ++frame) {
            if (timed) {
                rig.TimedFrame();
            } else if (!rig.PlainFrame()) {
                return false;
            }
        }
        hashes[timed] = hop::bench::StateHash(rig.GetScene());
    }
    return hashes[0] == hashes[1];
}

void PrintResults() {
    std::printf(
        "\nbattle frames, median ms (the first %d frames of the battle at 60 fps; "
        "physics at 50 Hz)\n",
        kBattleFrames);
    std::printf("%11s %9s %9s %10s %11s %7s %10s\n", "units", "logic", "physics", "phys/step",
                "logic/step", "frames", "left");
    double lastLogic = 0.0;
    double lastPhysics = 0.0;
    std::vector<std::string> growth;
    for (auto& [k, size] : gResults) {
        hop::bench::PhaseSamples& battle = size.again.battle;
        double logic = Median(battle.logicMs);
        double physics = Median(battle.physicsMs);
        double step = Median(battle.physicsStepMs);
        char left[32];
        std::snprintf(left, sizeof left, "%d v %d", size.unitsLeft, size.enemiesLeft);
        std::printf("%5d v %-4d %9.4f %9.4f %10.4f %10.1f%% %7d %10s\n", k * k, k * k, logic,
                    physics, step, step > 0.0 ? 100.0 * logic / step : 0.0, battle.frames, left);
        if (lastLogic > 0.0) {
            char line[128];
            std::snprintf(line, sizeof line, "  %d -> %d a side: logic x%.2f, physics x%.2f",
                          k * k / 4, k * k, logic / lastLogic, physics / lastPhysics);
            growth.push_back(line);
        }
        lastLogic = logic;
        lastPhysics = physics;
    }
    std::printf("growth for 4x the units:\n");
    for (const std::string& line : growth) {
        std::printf("%s\n", line.c_str());
    }
    std::printf(
        "heap allocations (steady frames: no input in them or just before, no change of phase)\n");
    for (auto& [k, size] : gResults) {
        for (const LevelSamples* run : {&size.first, &size.again}) {
            for (const hop::bench::PhaseSamples* phase : {&run->march, &run->battle}) {
                char label[64];
                std::snprintf(label, sizeof label, "%d a side, %s, %s", k * k,
                              run == &size.first ? "first" : "again",
                              phase == &run->march ? "march" : "battle");
                phase->PrintAllocations(label);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintResults();
    bool same = TimedFramesMatchRuntime();
    std::printf("frames timed part by part end in the same state as Runtime::Frame: %s\n",
                same ? "yes" : "NO");
    return same ? 0 : 1;
}
