// The game's own levels (assets/scene.json) played whole by the bot at skill 1, one after the
// other through play-again as a player goes on, every level twice over: median frame cost of each
// phase (stacking, march, battle) split into game logic and physics, and the heap allocations of
// each phase. The second round shows the steady state once the block pool and the scene's and
// scheduler's lists have grown to the levels' peaks.
//
// Where steady frames allocate: HOPSTACK_ALLOC_TRACE=200 bench/LevelBench 2>trace.txt
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BattleScene.h"
#include "GameRig.h"
#include "LevelSamples.h"
#include "game/LevelReport.h"
#include "game/flow/LevelCreator.h"

namespace {

using hop::bench::GameRig;
using hop::bench::LevelSamples;
using hop::bench::Median;
using hop::bench::PhaseSamples;

constexpr int kMaxFrames = 60 * 120;
constexpr int kRounds = 2;

struct PlayedLevel {
    int level = 0;
    int round = 0;
    LevelSamples samples;
};

std::vector<PlayedLevel> gPlayed;

std::string SceneText() {
    std::ifstream in(hop::bench::SourcePath("assets/scene.json"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Levels(benchmark::State& state) {
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        GameRig rig(SceneText(), 1.0f, 1);
        if (!rig.Loaded()) {
            state.SkipWithError(rig.Error().c_str());
            return;
        }
        const auto* creator = rig.GetScene().FindObjectOfType<hop::LevelCreator>();
        const int levels = creator ? static_cast<int>(creator->levels.size()) : 1;
        for (int played = 0; played < levels * kRounds; ++played) {
            if (played > 0 && !rig.PlayAgain()) {
                state.SkipWithError("play again did not reload the scene");
                return;
            }
            PlayedLevel level;
            level.round = played / levels + 1;
            level.samples = hop::bench::PlayMeasured(rig, kMaxFrames, kMaxFrames, level.round > 1);
            level.level = hop::ReadLevelReport(rig.GetScene()).level;
            if (!level.samples.finished) {
                state.SkipWithError("a level did not finish");
                return;
            }
            gPlayed.push_back(std::move(level));
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

BENCHMARK(Levels)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

const char* PhaseName(const LevelSamples& samples, const PhaseSamples* phase) {
    return phase == &samples.stacking ? "stacking" : phase == &samples.march ? "march" : "battle";
}

void PrintResults() {
    std::printf("\nframe cost by phase, median ms (game logic / physics), second round\n");
    for (PlayedLevel& played : gPlayed) {
        if (played.round < kRounds) {
            continue;
        }
        std::printf("  level %d:", played.level);
        LevelSamples& s = played.samples;
        for (PhaseSamples* phase : {&s.stacking, &s.march, &s.battle}) {
            std::printf("  %s %.4f / %.4f (%d frames)", PhaseName(s, phase), Median(phase->logicMs),
                        Median(phase->physicsMs), phase->frames);
        }
        std::printf("\n");
    }
    std::printf(
        "heap allocations (steady frames: no input and no change of phase in them or "
        "just before)\n");
    for (const PlayedLevel& played : gPlayed) {
        const LevelSamples& s = played.samples;
        for (const PhaseSamples* phase : {&s.stacking, &s.march, &s.battle}) {
            char label[64];
            std::snprintf(label, sizeof label, "round %d, level %d, %s", played.round, played.level,
                          PhaseName(s, phase));
            phase->PrintAllocations(label);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintResults();
    return 0;
}
