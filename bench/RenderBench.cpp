// Draw calls and the cost of drawing a battle, rendered offscreen (SDL's offscreen video driver,
// no X server) as `hopstack shot` renders: the battles of 25, 100 and 400 units a side, drawn
// at several frames of the battle through the camera brain, and the heap allocations of each
// draw, the GL driver's told apart from the renderer's. Draw calls must stay bounded by the
// materials (at most 8), not by the number of objects.
//
// HOPSTACK_SHOT_DIR=folder also writes each drawn frame of the largest battle as a PNG;
// HOPSTACK_ALLOC_TRACE=N prints the call stacks of the first N allocations of the counted draws.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BattleScene.h"
#include "GameRig.h"
#include "engine/camera/CameraBrain.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/GlRenderer.h"

namespace {

using hop::bench::GameRig;
using hop::bench::Median;
using hop::bench::Phase;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
/// Battle frames at which the scene is drawn (the approach, first contact, the melee).
constexpr int kDrawnFrames[] = {1, 30, 60, 120, 240, 400};
constexpr int kMaxFrames = 60 * 90;

struct DrawResult {
    int mostDrawCalls = 0;
    std::vector<int> drawCalls;
    std::vector<double> drawMs;
    /// Heap allocations of the counted draws, and of those the ones the GL driver made; the
    /// rest are the renderer's own.
    uint64_t allocations = 0;
    uint64_t driverAllocations = 0;
};

std::map<int, DrawResult> gResults;
std::unique_ptr<hop::SdlWindow> gWindow;
std::unique_ptr<hop::GlRenderer> gRenderer;

bool OpenWindow(std::string& error) {
    if (gWindow) {
        return true;
    }
    // Offscreen unless the caller chose a driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    gWindow = hop::SdlWindow::Open(kWidth, kHeight, true, error);
    gRenderer = std::make_unique<hop::GlRenderer>();
    return gWindow && gRenderer->Init(error);
}

void DrawBattle(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    std::string error;
    if (!OpenWindow(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const char* shots = k == 20 ? std::getenv("HOPSTACK_SHOT_DIR") : nullptr;
    const char* trace = std::getenv("HOPSTACK_ALLOC_TRACE");
    int tracesLeft = trace ? std::atoi(trace) : 0;
    for (auto _ : state) {
        GameRig rig(hop::bench::BattleSceneJson(k), 1.0f, 1);
        if (!rig.Loaded()) {
            state.SkipWithError(rig.Error().c_str());
            return;
        }
        DrawResult& result = gResults[k];
        hop::CameraBrain brain;
        int battleFrame = 0;
        size_t next = 0;
        double drawSeconds = 0.0;
        for (int frame = 0; frame < kMaxFrames && next < std::size(kDrawnFrames); ++frame) {
            if (!rig.PlainFrame()) {
                state.SkipWithError(rig.Error().c_str());
                return;
            }
            brain.Update(rig.GetScene(), hop::Engine().clock.deltaTime);
            if (rig.CurrentPhase() != Phase::Battle || ++battleFrame != kDrawnFrames[next]) {
                continue;
            }
            // Each frame is drawn twice: timed, then again counting the heap allocations and
            // telling the driver's apart (a stack walk each).
            auto start = std::chrono::steady_clock::now();
            gRenderer->Draw(rig.GetScene(), brain.View(), gWindow->Width(), gWindow->Height());
            double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            result.drawMs.push_back(seconds * 1000.0);
            hop::bench::TraceNextAllocations(tracesLeft);
            hop::bench::ClassifyAllocations(true);
            uint64_t before = hop::bench::HeapAllocations();
            uint64_t driverBefore = hop::bench::DriverAllocations();
            gRenderer->Draw(rig.GetScene(), brain.View(), gWindow->Width(), gWindow->Height());
            hop::bench::ClassifyAllocations(false);
            hop::bench::TraceNextAllocations(0);
            uint64_t made = hop::bench::HeapAllocations() - before;
            result.allocations += made;
            result.driverAllocations += hop::bench::DriverAllocations() - driverBefore;
            tracesLeft = std::max<int>(0, tracesLeft - static_cast<int>(made));
            drawSeconds += seconds;
            result.drawCalls.push_back(gRenderer->DrawCalls());
            result.mostDrawCalls = std::max(result.mostDrawCalls, gRenderer->DrawCalls());
            if (shots) {
                std::string path =
                    std::string(shots) + "/battle-" + std::to_string(battleFrame) + ".png";
                if (!gWindow->SavePng(path, error)) {
                    state.SkipWithError(error.c_str());
                    return;
                }
            }
            ++next;
        }
        if (next < std::size(kDrawnFrames)) {
            state.SkipWithError("the battle ended before every frame was drawn");
            return;
        }
        state.SetIterationTime(drawSeconds);
        state.counters["most_draw_calls"] = result.mostDrawCalls;
    }
}

BENCHMARK(DrawBattle)
    ->ArgName("rows")
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\ndraw calls at battle frames");
    for (int frame : kDrawnFrames) {
        std::printf(" %d", frame);
    }
    std::printf(" (budget: at most 8)\n");
    for (auto& [k, result] : gResults) {
        std::printf("  %3d v %-3d:", k * k, k * k);
        for (int calls : result.drawCalls) {
            std::printf(" %d", calls);
        }
        std::printf("; most %d; Draw median %.3f ms; heap allocations in %zu draws: %" PRIu64
                    ", %" PRIu64 " of them by the GL driver, %" PRIu64 " by the renderer\n",
                    result.mostDrawCalls, Median(result.drawMs), result.drawCalls.size(),
                    result.allocations, result.driverAllocations,
                    result.allocations - result.driverAllocations);
    }
    gRenderer.reset();
    gWindow.reset();
    return 0;
}
