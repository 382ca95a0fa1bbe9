// Draw calls and the cost of drawing a battle, rendered offscreen at 720 x 1280 (SDL's offscreen
// video driver, no X server) as `hopstack shot` renders: the battles of 25, 100 and 400 units a
// side, drawn at several frames of the battle and of the end that follows (confetti in the air,
// then the end screen over it) through the camera brain, and the heap allocations of each draw,
// the GL driver's told apart from the renderer's. A draw is timed to glFinish, so the software
// rasteriser's work counts. Draw calls must stay at most 8 whatever the number of objects.
//
// InterpolatedDisplayFrame measures what drawing between two game frames adds to a display frame
// at 400 units a side: keeping the previous state before a game frame, and the blend in the
// draw (the CPU side of Draw, interpolated against not), with the heap allocations of both.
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

#include <GLES3/gl3.h>

#include "BattleScene.h"
#include "GameRig.h"
#include "engine/platform/desktop/SdlWindow.h"
#include "engine/render/GlRenderer.h"

namespace {

using hop::bench::GameRig;
using hop::bench::Median;
using hop::bench::Phase;

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
/// Battle frames at which the scene is drawn (the approach, first contact, the melee).
constexpr int kDrawnFrames[] = {1, 30, 60, 120, 240, 400};
/// Frames after the battle's end at which it is drawn: confetti thrown, then the end screen.
constexpr int kEndFrames[] = {30, 150};
/// Timed draws of each drawn frame, for a steady median.
constexpr int kTimedDraws = 3;
constexpr int kMaxFrames = 60 * 90;

struct DrawResult {
    int mostDrawCalls = 0;
    /// Draw calls of each drawn battle frame, then of each drawn end frame.
    std::vector<int> drawCalls;
    std::vector<int> endDrawCalls;
    /// Milliseconds of each timed draw of a battle frame.
    std::vector<double> drawMs;
    /// Heap allocations of the counted draws, and of those the ones the GL driver made; the
    /// rest are the renderer's own.
    uint64_t allocations = 0;
    uint64_t driverAllocations = 0;
    /// Whether the player's side won, so the end frames show the win screen and confetti.
    bool won = false;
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

/// Draws the frame kTimedDraws times to the end of rendering, then once more counting the heap
/// allocations; returns the seconds of the timed draws.
double DrawFrame(hop::Scene& scene, const hop::CameraView& view, DrawResult& result, bool timed,
                 int& tracesLeft) {
    double seconds = 0.0;
    for (int i = 0; timed && i < kTimedDraws; ++i) {
        auto start = std::chrono::steady_clock::now();
        gRenderer->Draw(scene, view, gWindow->Width(), gWindow->Height());
        glFinish();
        double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        result.drawMs.push_back(took * 1000.0);
        seconds += took;
    }
    hop::bench::TraceNextAllocations(tracesLeft);
    hop::bench::ClassifyAllocations(true);
    uint64_t before = hop::bench::HeapAllocations();
    uint64_t driverBefore = hop::bench::DriverAllocations();
    gRenderer->Draw(scene, view, gWindow->Width(), gWindow->Height());
    hop::bench::ClassifyAllocations(false);
    hop::bench::TraceNextAllocations(0);
    uint64_t made = hop::bench::HeapAllocations() - before;
    result.allocations += made;
    result.driverAllocations += hop::bench::DriverAllocations() - driverBefore;
    tracesLeft = std::max<int>(0, tracesLeft - static_cast<int>(made));
    result.mostDrawCalls = std::max(result.mostDrawCalls, gRenderer->DrawCalls());
    return seconds;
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
        int battleFrame = 0;
        int endFrame = 0;
        size_t next = 0;
        size_t nextEnd = 0;
        double drawSeconds = 0.0;
        // A battle that has not ended within the frame limit is drawn without its end.
        for (int frame = 0; frame < kMaxFrames && nextEnd < std::size(kEndFrames); ++frame) {
            if (!rig.PlainFrame()) {
                state.SkipWithError(rig.Error().c_str());
                return;
            }
            std::string name;
            if (rig.CurrentPhase() == Phase::Battle && next < std::size(kDrawnFrames) &&
                ++battleFrame == kDrawnFrames[next]) {
                drawSeconds +=
                    DrawFrame(rig.GetScene(), rig.GetRuntime().View(), result, true, tracesLeft);
                result.drawCalls.push_back(gRenderer->DrawCalls());
                name = "battle-" + std::to_string(battleFrame);
                ++next;
            } else if (rig.CurrentPhase() == Phase::Finished && ++endFrame == kEndFrames[nextEnd]) {
                const auto* game = rig.GetScene().FindObjectOfType<hop::GameManager>();
                result.won = game && game->isPlayerWon;
                DrawFrame(rig.GetScene(), rig.GetRuntime().View(), result, false, tracesLeft);
                result.endDrawCalls.push_back(gRenderer->DrawCalls());
                name = "end-" + std::to_string(endFrame);
                ++nextEnd;
            }
            if (shots && !name.empty() &&
                !gWindow->SavePng(std::string(shots) + "/" + name + ".png", error)) {
                state.SkipWithError(error.c_str());
                return;
            }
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

/// What drawing between game frames costs at 400 units a side.
struct InterpolationResult {
    /// Microseconds of keeping the previous state, once per game frame.
    std::vector<double> keepUs;
    /// Microseconds of the CPU side of a draw without interpolation, and of the same draw
    /// between the kept state and the current one.
    std::vector<double> plainDrawUs;
    std::vector<double> blendedDrawUs;
    /// Heap allocations of the counted keeps and interpolated draws, and of those the GL
    /// driver's.
    uint64_t allocations = 0;
    uint64_t driverAllocations = 0;
    int mostDrawCalls = 0;
};

InterpolationResult gInterpolation;

double MicrosecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1e6;
}

/// Microseconds of the CPU side of one draw (the GPU's earlier work finished first).
double TimedDrawUs(hop::Scene& scene, const hop::CameraView& view, float fraction) {
    glFinish();
    auto start = std::chrono::steady_clock::now();
    gRenderer->Draw(scene, view, gWindow->Width(), gWindow->Height(), fraction);
    double took = MicrosecondsSince(start);
    gInterpolation.mostDrawCalls = std::max(gInterpolation.mostDrawCalls, gRenderer->DrawCalls());
    return took;
}

/// Keeps the state, runs one game frame and draws halfway to it, as a 120 Hz display does:
/// the keep and the interpolated draw counted for heap allocations, then both draws timed
/// (interleaved, kTimedDraws times each). Unmeasured, it only warms the renderer's storage.
bool InterpolatedGameFrame(GameRig& rig, InterpolationResult& result, bool measured) {
    hop::Scene& scene = rig.GetScene();
    if (!measured) {
        gRenderer->KeepPreviousState(scene, rig.GetRuntime().View());
        bool ran = rig.PlainFrame();
        gRenderer->Draw(scene, rig.GetRuntime().View(), gWindow->Width(), gWindow->Height(), 0.5f);
        return ran;
    }
    uint64_t made = 0;
    uint64_t driverMade = 0;
    auto counted = [&](auto&& work) {
        hop::bench::ClassifyAllocations(true);
        uint64_t before = hop::bench::HeapAllocations();
        uint64_t driverBefore = hop::bench::DriverAllocations();
        work();
        hop::bench::ClassifyAllocations(false);
        made += hop::bench::HeapAllocations() - before;
        driverMade += hop::bench::DriverAllocations() - driverBefore;
    };
    auto keepStart = std::chrono::steady_clock::now();
    counted([&] { gRenderer->KeepPreviousState(scene, rig.GetRuntime().View()); });
    result.keepUs.push_back(MicrosecondsSince(keepStart));
    if (!rig.PlainFrame()) {
        return false;
    }
    counted([&] {
        gRenderer->Draw(scene, rig.GetRuntime().View(), gWindow->Width(), gWindow->Height(), 0.5f);
    });
    result.allocations += made;
    result.driverAllocations += driverMade;
    // Against the same draw with nothing kept: what every draw cost before. A second renderer
    // would double the driver's memory; the state is kept again after each plain draw instead.
    for (int i = 0; i < kTimedDraws; ++i) {
        result.blendedDrawUs.push_back(TimedDrawUs(scene, rig.GetRuntime().View(), 0.5f));
        gRenderer->ForgetPreviousState();
        result.plainDrawUs.push_back(TimedDrawUs(scene, rig.GetRuntime().View(), 1.0f));
        if (i + 1 < kTimedDraws) {
            gRenderer->KeepPreviousState(scene, rig.GetRuntime().View());
        }
    }
    return true;
}

void InterpolatedDisplayFrame(benchmark::State& state) {
    std::string error;
    if (!OpenWindow(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    constexpr int kRows = 20;
    /// Battle frames measured, after a few that let the first allocations settle.
    constexpr int kSettleFrames = 10;
    constexpr int kMeasuredFrames = 120;
    for (auto _ : state) {
        GameRig rig(hop::bench::BattleSceneJson(kRows), 1.0f, 1);
        if (!rig.Loaded()) {
            state.SkipWithError(rig.Error().c_str());
            return;
        }
        InterpolationResult& result = gInterpolation;
        int battleFrame = 0;
        for (int frame = 0; frame < kMaxFrames && battleFrame < kSettleFrames + kMeasuredFrames;
             ++frame) {
            bool ran = rig.CurrentPhase() == Phase::Battle
                           ? InterpolatedGameFrame(rig, result, ++battleFrame > kSettleFrames)
                           : rig.PlainFrame();
            if (!ran) {
                state.SkipWithError(rig.Error().c_str());
                return;
            }
        }
        if (result.keepUs.empty()) {
            state.SkipWithError("the battle never began");
            return;
        }
        double extraUs =
            Median(result.keepUs) + Median(result.blendedDrawUs) - Median(result.plainDrawUs);
        state.SetIterationTime(extraUs / 1e6);
        state.counters["most_draw_calls"] = result.mostDrawCalls;
    }
}

BENCHMARK(InterpolatedDisplayFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// Prints the figures of the interpolation case.
void PrintInterpolation() {
    InterpolationResult& result = gInterpolation;
    if (result.keepUs.empty()) {
        return;
    }
    size_t frames = result.keepUs.size();
    double keep = Median(result.keepUs);
    double plain = Median(result.plainDrawUs);
    double blended = Median(result.blendedDrawUs);
    std::printf(
        "400 v 400, drawing between game frames, medians over %zu battle frames: keeping the "
        "previous state %.1f us, draw (CPU side) %.1f us interpolated against %.1f us without, "
        "so %.1f us more per display frame that follows a game frame; most draw calls %d; heap "
        "allocations in %zu keeps and interpolated draws: %" PRIu64 ", %" PRIu64
        " of them by the GL driver, %" PRIu64 " by the renderer\n",
        frames, keep, blended, plain, keep + blended - plain, result.mostDrawCalls, frames,
        result.allocations, result.driverAllocations,
        result.allocations - result.driverAllocations);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%d x %d; draw calls at battle frames", kWidth, kHeight);
    for (int frame : kDrawnFrames) {
        std::printf(" %d", frame);
    }
    std::printf(", then at frames");
    for (int frame : kEndFrames) {
        std::printf(" %d", frame);
    }
    std::printf(" of the end (budget: at most 8)\n");
    for (auto& [k, result] : gResults) {
        std::printf("  %3d v %-3d:", k * k, k * k);
        for (int calls : result.drawCalls) {
            std::printf(" %d", calls);
        }
        std::printf(" |");
        for (int calls : result.endDrawCalls) {
            std::printf(" %d", calls);
        }
        std::printf(
            " (%s); most %d; battle frame median %.2f ms over %zu draws; heap allocations "
            "in %zu counted draws: %" PRIu64 ", %" PRIu64 " of them by the GL driver, %" PRIu64
            " by the renderer\n",
            result.endDrawCalls.empty() ? "no end within the frame limit"
            : result.won                ? "won"
                                        : "lost",
            result.mostDrawCalls, Median(result.drawMs), result.drawMs.size(),
            result.drawCalls.size() + result.endDrawCalls.size(), result.allocations,
            result.driverAllocations, result.allocations - result.driverAllocations);
    }
    PrintInterpolation();
    gRenderer.reset();
    gWindow.reset();
    return 0;
}
