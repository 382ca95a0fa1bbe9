// Frame cost of a real battle of the game at 25, 100, 400 and 800 units a side: the scene's own
// units march off a one-block tower into the enemy squad and fight (melee, targeting,
// health-drain routines) while the bot plays. Each frame is split into physics (the fixed steps
// through our components) and game logic (updates, routines, removals); heap allocations are
// counted in every frame. Every size is measured at the same two stages: the first 120 frames of
// the battle, while (nearly) every unit still stands, and the whole battle to its end. Each size
// plays its battle several times over (the scene reloaded in between); the figures are medians
// of the per-run medians. Prints those, how each part grows with the number of units (the
// exponent of n), the logic's share of a physics step, and the allocations of the march and the
// battle.
//
// Where steady frames allocate: HOPSTACK_ALLOC_TRACE=200 bench/BattleBench 2>trace.txt
// The battle scene itself, for profiling `hopstack sim --scene` on it (under callgrind, say):
// bench/BattleBench --write-scene ROWS FILE writes the ROWS × ROWS one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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
using hop::bench::PhaseSamples;

/// The opening of the battle every size is compared at.
constexpr int kOpeningFrames = 120;
/// Longest a whole battle may run (90 s of game time).
constexpr int kMostBattleFrames = 90 * 60;
/// Longest the run may take to reach the battle.
constexpr int kFramesToBattle = 60 * 60;
/// Runs of each size after the first (whose block pool is still growing).
constexpr int kRuns = 3;

/// Units left on both sides at some moment.
struct Standing {
    int units = 0;
    int enemies = 0;
};

/// Per-run medians of one stage of the battle.
struct StageRuns {
    std::vector<double> logicMs;
    std::vector<double> physicsMs;
    std::vector<double> physicsStepMs;
    std::vector<double> frames;

    void Add(PhaseSamples& stage) {
        logicMs.push_back(Median(stage.logicMs));
        physicsMs.push_back(Median(stage.physicsMs));
        physicsStepMs.push_back(Median(stage.physicsStepMs));
        frames.push_back(stage.frames);
    }
};

/// One army size: its first battle in the process, and the runs the timings come from.
struct SizeResult {
    int rows = 0;
    int columns = 0;
    LevelSamples first;
    LevelSamples lastRun;
    StageRuns opening;
    StageRuns whole;
    Standing afterOpening;
    Standing atEnd;
    int unfinished = 0;
    /// Why this size could not be played, if it could not.
    std::string refused;

    int PerSide() const { return rows * columns; }
};

std::map<int, SizeResult> gResults;

Standing StandingNow(GameRig& rig) {
    Standing standing;
    const auto* player = rig.GetScene().FindObjectOfType<hop::PlayerController>();
    if (player && player->ballManager && player->levelController) {
        standing.units = static_cast<int>(player->ballManager->balls.size());
        standing.enemies = static_cast<int>(player->levelController->enemies.size());
    }
    return standing;
}

/// Plays the level now loaded into its battle and through it: the opening, then the rest to
/// the battle's end. False with a message when the battle never began.
bool RunBattle(GameRig& rig, bool trace, SizeResult& size, LevelSamples& samples,
               std::string& error) {
    samples =
        hop::bench::PlayMeasured(rig, kFramesToBattle + kOpeningFrames, kOpeningFrames, trace);
    if (samples.battle.frames == 0) {
        error = "the battle never began";
        return false;
    }
    size.afterOpening = StandingNow(rig);
    if (!samples.finished) {
        LevelSamples rest =
            hop::bench::PlayMeasured(rig, kMostBattleFrames, kMostBattleFrames, trace);
        samples.battle.Append(rest.battle);
        samples.finished = rest.finished;
    }
    size.atEnd = StandingNow(rig);
    return true;
}

void Battle(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const int columns = static_cast<int>(state.range(1));
    SizeResult& size = gResults[rows * columns];
    size.rows = rows;
    size.columns = columns;
    std::string error;
    GameRig rig(hop::bench::BattleSceneJson(rows, columns), 1.0f, 1);
    if (!rig.Loaded() || !RunBattle(rig, false, size, size.first, error)) {
        size.refused = rig.Loaded() ? error : rig.Error();
        state.SkipWithError(size.refused.c_str());
        return;
    }
    for (auto _ : state) {
        // Each run plays the level from its start again, as it stands in the scene.
        if (!rig.Reload()) {
            state.SkipWithError("the scene was not built again");
            return;
        }
        auto start = std::chrono::steady_clock::now();
        if (!RunBattle(rig, true, size, size.lastRun, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        PhaseSamples opening = size.lastRun.battle.First(kOpeningFrames);
        size.opening.Add(opening);
        size.whole.Add(size.lastRun.battle);
        size.unfinished += size.lastRun.finished ? 0 : 1;
    }
    state.counters["units_per_side"] = size.PerSide();
    state.counters["opening_logic_ms"] = Median(size.opening.logicMs);
    state.counters["opening_physics_ms"] = Median(size.opening.physicsMs);
    state.counters["whole_logic_ms"] = Median(size.whole.logicMs);
    state.counters["whole_physics_ms"] = Median(size.whole.physicsMs);
}

BENCHMARK(Battle)
    ->ArgNames({"rows", "columns"})
    ->Args({5, 5})
    ->Args({10, 10})
    ->Args({20, 20})
    ->Args({25, 32})
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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

/// n^exponent growth from one size to the next.
double Exponent(double from, double to, int fromUnits, int toUnits) {
    return std::log(to / from) / std::log(static_cast<double>(toUnits) / fromUnits);
}

void PrintStage(const char* title, StageRuns SizeResult::*stage, bool opening) {
    std::printf("\n%s, median ms per frame (median over %d runs; physics at 50 Hz, 60 fps)\n",
                title, kRuns);
    std::printf("%11s %9s %9s %10s %11s %7s %14s\n", "units", "logic", "physics", "phys/step",
                "logic/step", "frames", opening ? "standing after" : "standing at end");
    for (auto& [n, size] : gResults) {
        StageRuns& runs = size.*stage;
        if (runs.logicMs.empty()) {
            std::printf("%5d v %-4d not played: %s\n", n, n, size.refused.c_str());
            continue;
        }
        double logic = Median(runs.logicMs);
        double step = Median(runs.physicsStepMs);
        const Standing& standing = opening ? size.afterOpening : size.atEnd;
        char left[48];
        std::snprintf(left, sizeof left, "%d v %d%s", standing.units, standing.enemies,
                      !opening && size.unfinished > 0 ? " (unfinished)" : "");
        std::printf("%5d v %-4d %9.4f %9.4f %10.4f %10.1f%% %7.0f %14s\n", n, n, logic,
                    Median(runs.physicsMs), step, step > 0.0 ? 100.0 * logic / step : 0.0,
                    Median(runs.frames), left);
    }
    std::printf("growth, as n^x per unit count n:\n");
    SizeResult* last = nullptr;
    for (auto& [n, size] : gResults) {
        if ((size.*stage).logicMs.empty()) {
            continue;
        }
        if (last) {
            StageRuns& from = last->*stage;
            StageRuns& to = size.*stage;
            std::printf("  %d -> %d a side: logic n^%.2f, physics n^%.2f\n", last->PerSide(), n,
                        Exponent(Median(from.logicMs), Median(to.logicMs), last->PerSide(), n),
                        Exponent(Median(from.physicsMs), Median(to.physicsMs), last->PerSide(), n));
        }
        last = &size;
    }
}

void PrintResults() {
    PrintStage("the first 120 frames of the battle", &SizeResult::opening, true);
    PrintStage("the whole battle", &SizeResult::whole, false);
    std::printf(
        "\nheap allocations (steady frames: no input in them or just before, no change of "
        "phase)\n");
    for (auto& [n, size] : gResults) {
        if (!size.refused.empty()) {
            continue;
        }
        for (const LevelSamples* run : {&size.first, &size.lastRun}) {
            for (const PhaseSamples* phase : {&run->march, &run->battle}) {
                char label[64];
                std::snprintf(label, sizeof label, "%d a side, %s, %s", n,
                              run == &size.first ? "first" : "again",
                              phase == &run->march ? "march" : "battle");
                phase->PrintAllocations(label);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--write-scene") {
        int rows = std::atoi(argv[2]);
        std::ofstream out(argv[3], std::ios::binary);
        out << hop::bench::BattleSceneJson(rows);
        if (rows <= 0 || !out) {
            std::fprintf(stderr, "--write-scene: could not write a %s-row battle to %s\n", argv[2],
                         argv[3]);
            return 1;
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintResults();
    bool same = TimedFramesMatchRuntime();
    std::printf("frames timed part by part end in the same state as Runtime::Frame: %s\n",
                same ? "yes" : "NO");
    return same ? 0 : 1;
}
