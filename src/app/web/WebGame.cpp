#include "app/web/WebGame.h"

#include <emscripten.h>

#include <iostream>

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

// The moment of the first drawn frame, on the page's clock (milliseconds since navigation).
// clang-format off
EM_JS(void, HopMarkFirstFrame, (), { window.hopFirstFrameMs = performance.now(); });
// clang-format on

namespace hop {

namespace {

/// The game frame, whatever the display: the same as the window's and the sim's default.
constexpr double kGameStep = 1.0 / 60.0;

}  // namespace

WebGame::WebGame() = default;

WebGame::~WebGame() = default;

bool WebGame::Start(const std::string& sceneText, const char* selector,
                    std::optional<float> botSkill, std::string& error) {
    RegisterAllComponents();
    sceneFile_ = SceneFile::Parse(sceneText, "scene.json", error);
    if (!sceneFile_) {
        return false;
    }
    if (std::unique_ptr<LocalStorageStore> storage = LocalStorageStore::Open()) {
        store_ = std::move(storage);
    } else {
        store_ = std::make_unique<MemoryStore>();
        std::cerr << "hopstack: localStorage is unavailable (private mode or blocked); progress "
                     "is kept only until the page closes\n";
    }
    auto seed = static_cast<uint64_t>(emscripten_get_now() * 1000.0);
    runtime_ = std::make_unique<Runtime>(*sceneFile_, *store_, seed);
    // Nothing reads the game's reports here: keep them from piling up over a long session.
    runtime_->SetKeepEvents(false);
    canvas_ = WebCanvas::Open(selector, error);
    if (!canvas_ || !renderer_.Init(error) || !runtime_->Load(error)) {
        return false;
    }
    for (const std::string& warning : runtime_->LoadWarnings()) {
        std::cerr << warning << "\n";
    }
    std::string audioError;
    if (std::unique_ptr<OpenAlBackend> audio = OpenAlBackend::Open(audioError)) {
        runtime_->SetAudioBackend(std::move(audio));
    } else {
        std::cerr << "hopstack: " << audioError << "; playing without sound\n";
    }
    runtime_->SetHapticsBackend(std::make_unique<WebHapticsBackend>());
    canvas_->onUserGesture = [] { ResumeWebAudio(); };
    canvas_->onVisibilityChange = [this](bool hidden) { OnVisibilityChange(hidden); };
    if (botSkill) {
        bot_.emplace(*botSkill, seed);
    }
    loop_ = std::make_unique<DisplayLoop>(*runtime_, renderer_, kGameStep);
    // The bot decides before each game frame, as it does in the sim.
    loop_->beforeGameFrame = [this](Runtime& runtime) { FeedBot(runtime); };
    lastFrameMs_ = emscripten_get_now();
    return true;
}

void WebGame::OnVisibilityChange(bool hidden) {
    if (hidden) {
        SuspendWebAudio();
        return;
    }
    // The time the page spent hidden is no game time.
    lastFrameMs_ = emscripten_get_now();
    ResumeWebAudio();
}

void WebGame::FeedBot(Runtime& runtime) {
    if (!bot_) {
        return;
    }
    QueueBotInput(bot_->Decide(runtime.GetScene(), runtime.Time()), runtime.GetInput());
}

bool WebGame::Tick(std::string& error) {
    double now = emscripten_get_now();
    canvas_->Pump(runtime_->GetInput());
    if (canvas_->IsHidden()) {
        lastFrameMs_ = now;
        return true;
    }
    double frameTime = (now - lastFrameMs_) / 1000.0;
    lastFrameMs_ = now;
    runtime_->SetDrawingSize(canvas_->Width(), canvas_->Height());
    renderer_.SetReducedMotion(canvas_->PrefersReducedMotion());
    if (!loop_->Advance(frameTime, error)) {
        return false;
    }
    if (std::string line = storeWatch_.Look(*store_); !line.empty()) {
        std::cerr << line << "\n";
        renderer_.SetNotice(storeWatch_.Notice());
    }
    loop_->Draw(canvas_->Width(), canvas_->Height());
    canvas_->Present();
    if (!firstFrameDrawn_) {
        firstFrameDrawn_ = true;
        HopMarkFirstFrame();
    }
    return true;
}

}  // namespace hop
