#include "app/web/WebGame.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>

#include "engine/audio/OpenAlBackend.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/web/LocalStorageStore.h"
#include "engine/platform/web/WebAudio.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/platform/web/WebHapticsBackend.h"
#include "engine/serial/SceneFile.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "game/Registration.h"

// The moment of the first drawn frame, on the page's clock (milliseconds since navigation),
// told to the page, which shows the canvas from then on.
// clang-format off
EM_JS(void, HopMarkFirstFrame, (), {
    window.hopFirstFrameMs = performance.now();
    if (Module.onFirstFrame) {
        Module.onFirstFrame();
    }
});

// Each display frame's time since the one before, the game's own work in it, the render scale,
// the game frames it ran, the milliseconds up to the end of those (the page's events included)
// and after them (the drawing), all kept in window.hopFrames when a measuring page has made
// that list.
EM_JS(void, HopRecordFrame, (double frameMs, double workMs, double scale, int gameFrames,
                             double gameMs, double drawMs), {
    if (window.hopFrames) {
        window.hopFrames.push([frameMs, workMs, scale, gameFrames, gameMs, drawMs]);
    }
});
// clang-format on

namespace hop {

namespace {

/// The game frame, whatever the display: the same as the window's and the sim's default.
constexpr double kGameStep = 1.0 / 60.0;
/// The most the game frames of one display frame take: half a 60 Hz display frame, the rest
/// left to drawing and the browser. A phone too slow for that plays slower, at a steady frame
/// rate, instead of running ever more game frames in ever longer display frames.
constexpr double kGameWorkBudget = 0.008;

}  // namespace

WebGame::WebGame() = default;

WebGame::~WebGame() = default;

bool WebGame::Start(const std::string& sceneText, const std::string& recordText,
                    const char* selector, std::optional<float> botSkill, std::string& error,
                    PageFailure& failure) {
    RegisterAllComponents();
    failure = PageFailure::Scene;
    sceneFile_ = SceneFile::Parse(sceneText, "scene.json", error);
    if (!sceneFile_) {
        return false;
    }
    // A record that does not fit is only warned of: the scene is then checked whole.
    if (!recordText.empty()) {
        sceneFile_->TakeCheckRecord(recordText, "scene.check.txt");
    }
    if (std::unique_ptr<LocalStorageStore> storage = LocalStorageStore::Open()) {
        store_ = std::move(storage);
    } else {
        store_ = std::make_unique<MemoryStore>();
        std::fputs(
            "hopstack: localStorage is unavailable (private mode or blocked); progress "
            "is kept only until the page closes\n",
            stderr);
    }
    auto seed = static_cast<uint64_t>(emscripten_get_now() * 1000.0);
    runtime_ = std::make_unique<Runtime>(*sceneFile_, *store_, seed);
    // Nothing reads the game's reports here: keep them from piling up over a long session.
    runtime_->SetKeepEvents(false);
    failure = PageFailure::Graphics;
    canvas_ = WebCanvas::Open(selector, error);
    if (!canvas_) {
        return false;
    }
    // Its shaders compile while the scene builds.
    auto renderer = std::make_unique<GlRenderer>();
    renderer->StartPrograms();
    failure = PageFailure::Scene;
    if (!runtime_->Load(error)) {
        return false;
    }
    failure = PageFailure::Graphics;
    if (!MakeRenderer(std::move(renderer), error)) {
        return false;
    }
    for (const std::string& warning : runtime_->LoadWarnings()) {
        std::fprintf(stderr, "%s\n", warning.c_str());
    }
    runtime_->SetHapticsBackend(std::make_unique<WebHapticsBackend>());
    canvas_->onUserGesture = [] { ResumeWebAudio(); };
    canvas_->onVisibilityChange = [this](bool hidden) { OnVisibilityChange(hidden); };
    // Every GL resource went with the context; the renderer's own destruction and making are
    // what release and rebuild them, however many it has.
    canvas_->onContextLost = [this] {
        loop_.reset();
        renderer_.reset();
    };
    canvas_->onContextRestored = [this] { OnContextRestored(); };
    if (botSkill) {
        bot_.emplace(*botSkill, seed);
    }
    lastFrameMs_ = emscripten_get_now();
    return true;
}

bool WebGame::MakeRenderer(std::unique_ptr<GlRenderer> renderer, std::string& error) {
    if (!renderer->Init(error)) {
        return false;
    }
    // A renderer made anew after a lost context still shows what the store could not save.
    renderer->SetNotice(storeWatch_.Notice());
    renderer->SetMultisampling(!canvas_->DrawsInSoftware());
    renderer_ = std::move(renderer);
    loop_ = std::make_unique<DisplayLoop>(*runtime_, *renderer_, kGameStep);
    loop_->SetWorkBudget(kGameWorkBudget, [] { return emscripten_get_now() / 1000.0; });
    // The bot decides before each game frame, as it does in the sim.
    loop_->beforeGameFrame = [this](Runtime& runtime) { FeedBot(runtime); };
    return true;
}

void WebGame::OnContextRestored() {
    std::string error;
    if (!MakeRenderer(std::make_unique<GlRenderer>(), error)) {
        ShowPageFailure(PageFailure::Graphics, error);
    }
}

void WebGame::OnVisibilityChange(bool hidden) {
    if (hidden) {
        SuspendWebAudio();
        return;
    }
    // The time the page spent hidden is no game time.
    lastFrameMs_ = emscripten_get_now();
    // Waiting to continue, the sound comes back with the tap that continues.
    if (!canvas_->IsWaitingToContinue()) {
        ResumeWebAudio();
    }
}

void WebGame::OpenAudio() {
    std::string error;
    if (std::unique_ptr<OpenAlBackend> audio = OpenAlBackend::Open(error)) {
        runtime_->SetAudioBackend(std::move(audio));
    } else {
        std::fprintf(stderr, "hopstack: %s; playing without sound\n", error.c_str());
    }
}

void WebGame::FeedBot(Runtime& runtime) {
    if (!bot_) {
        return;
    }
    QueueBotInput(bot_->Decide(runtime.GetScene(), runtime.Time()), runtime.GetInput());
}

bool WebGame::Tick(double displayFrameMs, std::string& error) {
    double now = emscripten_get_now();
    // The display frame's own time, not when this call happened to start within it: a busy
    // page starts its callbacks unevenly, and the game's clock follows the display instead.
    double frameMs = std::max(0.0, displayFrameMs - lastFrameMs_);
    lastFrameMs_ = std::max(lastFrameMs_, displayFrameMs);
    canvas_->SetRenderScale(renderScale_.Scale());
    canvas_->Pump(runtime_->GetInput());
    if (canvas_->IsHidden() || !loop_) {
        return true;
    }
    runtime_->SetDrawingSize(canvas_->Width(), canvas_->Height());
    renderer_->SetReducedMotion(canvas_->PrefersReducedMotion());
    int gameFrames = 0;
    if (!canvas_->IsWaitingToContinue()) {
        if (!loop_->Advance(frameMs / 1000.0, error)) {
            return false;
        }
        gameFrames = loop_->Steps().FramesLastAdvance();
        renderScale_.Observe(frameMs);
    }
    // The clock is read sparingly: on a slow phone each look costs.
    double gameEnd = emscripten_get_now();
    if (std::string line = storeWatch_.Look(*store_); !line.empty()) {
        std::fprintf(stderr, "%s\n", line.c_str());
        renderer_->SetNotice(storeWatch_.Notice());
    }
    loop_->Draw(canvas_->Width(), canvas_->Height());
    canvas_->Present();
    double end = emscripten_get_now();
    HopRecordFrame(frameMs, end - now, renderScale_.Scale(), gameFrames, gameEnd - now,
                   end - gameEnd);
    if (!firstFrameDrawn_) {
        firstFrameDrawn_ = true;
        HopMarkFirstFrame();
    } else if (!audioOpened_) {
        // Making the browser's audio context takes longer than the whole first frame on a
        // slow phone, and nothing sounds before the player's first tap anyway.
        audioOpened_ = true;
        OpenAudio();
    }
    return true;
}

}  // namespace hop
