// Headless speed as `hopstack sim` runs: simulated seconds per wall second over a whole level
// played by the bot at skill 1 (stacking, march, battle, the end screen), for each level of the
// game; and the start-up to the first frame, both inside the process (arguments, components, scene
// file, store, the scene built, one frame) and as a whole `hopstack sim --frames 1` process.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BattleScene.h"
#include "Stats.h"
#include "app/sim/SimRunner.h"
#include "engine/platform/Runtime.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using hop::bench::Median;

constexpr int kLevels = 3;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

std::vector<std::string> SimArguments(int level) {
    return {"--scene",
            hop::bench::SourcePath("assets/scene.json"),
            "--memory-store",
            "--bot",
            "1",
            "--seed",
            "1",
            "--set",
            "LevelCount=" + std::to_string(level),
            "--set",
            "UI_LevelCount=" + std::to_string(level)};
}

/// Simulated seconds per wall second of each level's frames.
std::map<int, std::vector<double>> gSpeed;
std::map<int, double> gSimulated;

void WholeLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Clock::time_point first;
        Clock::time_point last;
        double simulated = 0.0;
        bool started = false;
        hop::FrameObserver observer = [&](hop::Runtime& runtime, std::string&) {
            last = Clock::now();
            if (!started) {
                first = last;
                started = true;
            }
            simulated = runtime.Time();
            return true;
        };
        std::ostringstream out;
        std::ostringstream err;
        if (hop::RunSim(SimArguments(level), out, err, observer) != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        // The first frame is the scene's first; its start is the time of the frames before it.
        double wall = Seconds(first, last);
        state.SetIterationTime(wall);
        gSpeed[level].push_back(simulated / wall);
        gSimulated[level] = simulated;
    }
    state.counters["sim_s_per_wall_s"] = Median(gSpeed[level]);
}

BENCHMARK(WholeLevel)
    ->ArgName("level")
    ->DenseRange(1, kLevels)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

std::vector<double> gInProcessMs;

void StartUpInProcess(benchmark::State& state) {
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        Clock::time_point firstFrame;
        hop::FrameObserver observer = [&](hop::Runtime&, std::string&) {
            firstFrame = Clock::now();
            return true;
        };
        std::ostringstream out;
        std::ostringstream err;
        std::vector<std::string> args = SimArguments(1);
        args.insert(args.end(), {"--frames", "1"});
        if (hop::RunSim(args, out, err, observer) != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        double seconds = Seconds(start, firstFrame);
        state.SetIterationTime(seconds);
        gInProcessMs.push_back(seconds * 1000.0);
    }
}

BENCHMARK(StartUpInProcess)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

std::vector<double> gProcessMs;

void StartUpProcess(benchmark::State& state) {
    std::vector<std::string> args = {HOPSTACK_BINARY, "sim"};
    for (const std::string& arg : SimArguments(1)) {
        args.push_back(arg);
    }
    args.insert(args.end(), {"--frames", "1"});
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
            waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("hopstack sim --frames 1 failed");
            return;
        }
        double seconds = Seconds(start, Clock::now());
        state.SetIterationTime(seconds);
        gProcessMs.push_back(seconds * 1000.0);
    }
}

BENCHMARK(StartUpProcess)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf(
        "\nwhole level at bot skill 1, simulated seconds per wall second (median of runs)\n");
    for (auto& [level, speeds] : gSpeed) {
        std::printf("  level %d: %.0f (%.1f s of game time)\n", level, Median(speeds),
                    gSimulated[level]);
    }
    std::printf(
        "start-up to the end of the first frame, median ms: in the process %.2f, "
        "a whole `hopstack sim --frames 1` process %.2f\n",
        Median(gInProcessMs), Median(gProcessMs));
    return 0;
}
