// Headless speed as `hopstack sim` runs: simulated seconds per wall second over a whole level
// played by the bot at skill 1 (stacking, march, battle, the end screen), for each level of the
// game (as many as assets/scene.json lists), and over all of them back to back in one run; and
// the start-up to the first frame, both inside the process (arguments, components, scene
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

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

/// The bot's run of one level (level > 0) or of all levels from the first (level 0, with
/// allLevels their number).
std::vector<std::string> SimArguments(int level, int allLevels = 0) {
    std::vector<std::string> arguments = {"--scene",
                                          hop::bench::SourcePath("assets/scene.json"),
                                          "--memory-store",
                                          "--bot",
                                          "1",
                                          "--seed",
                                          "1"};
    if (level == 0) {
        arguments.insert(arguments.end(), {"--levels", std::to_string(allLevels)});
    } else {
        arguments.insert(arguments.end(), {"--set", "LevelCount=" + std::to_string(level), "--set",
                                           "UI_LevelCount=" + std::to_string(level)});
    }
    return arguments;
}

/// Simulated seconds per wall second of each level's frames.
std::map<int, std::vector<double>> gSpeed;
std::map<int, double> gSimulated;

/// Plays level (0: all levels back to back) once per iteration.
void WholeLevel(benchmark::State& state, int level, int allLevels) {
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
        if (hop::RunSim(SimArguments(level, allLevels), out, err, observer) != 0) {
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
    const int levels = hop::bench::SceneLevelCount();
    if (levels <= 0) {
        std::fprintf(stderr, "assets/scene.json: no levels found in the LevelCreator's list\n");
        return 1;
    }
    for (int level = 1; level <= levels; ++level) {
        benchmark::RegisterBenchmark(("WholeLevel/level:" + std::to_string(level)).c_str(),
                                     WholeLevel, level, levels)
            ->Iterations(5)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("AllLevels", WholeLevel, 0, levels)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf(
        "\nwhole level at bot skill 1, simulated seconds per wall second (median of runs)\n");
    for (auto& [level, speeds] : gSpeed) {
        if (level > 0) {
            std::printf("  level %d: %.0f (%.1f s of game time)\n", level, Median(speeds),
                        gSimulated[level]);
        }
    }
    if (gSpeed.count(0)) {
        std::printf("  all %d levels back to back in one run: %.0f (%.1f s of game time)\n", levels,
                    Median(gSpeed[0]), gSimulated[0]);
    }
    std::printf(
        "start-up to the end of the first frame, median ms: in the process %.2f, "
        "a whole `hopstack sim --frames 1` process %.2f\n",
        Median(gInProcessMs), Median(gProcessMs));
    return 0;
}
