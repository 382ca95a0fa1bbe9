#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/DisplayLoop.h"
#include "engine/platform/RenderScale.h"
#include "engine/platform/web/WebPage.h"
#include "engine/render/GlRenderer.h"
#include "engine/store/StoreWatch.h"
#include "game/bot/Bot.h"

namespace hop {

class KeyValueStore;
class Runtime;
class SceneFile;
class WebCanvas;

/// The game on the web page: on each animation frame of the page's canvas, pump its events, run
/// the game frames due at the fixed step, draw between the last two and present; with sound
/// through the browser's OpenAL, progress in localStorage and haptics through navigator.vibrate.
/// No game time passes while the page is hidden, its WebGL context is lost, or it waits for the
/// tap to continue. The renderer is made anew when the context comes back, and draws at a
/// resolution that drops while frames run long. The sound opens after the first frame. Progress the
/// browser refuses to store is shown on a notice strip and in the console until it is stored again.
class WebGame {
public:
    WebGame();
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    /// Builds the scene from sceneText onto the canvas the selector names, trusting its check
    /// record (recordText, where there is one) to leave the levels not played for later; with
    /// botSkill the bot plays through injected input. False with a one-line error and what failed.
    bool Start(const std::string& sceneText, const std::string& recordText, const char* selector,
               std::optional<float> botSkill, std::string& error, PageFailure& failure);
    /// Runs the game frames due and draws the display frame the browser timed at displayFrameMs
    /// (its animation frame's time, on the page's clock); false with a one-line error when the
    /// scene failed to reload.
    bool Tick(double displayFrameMs, std::string& error);
    /// The runtime playing the scene (valid after a successful Start).
    const Runtime& GetRuntime() const { return *runtime_; }

private:
    void FeedBot(Runtime& runtime);
    void OnVisibilityChange(bool hidden);
    bool MakeRenderer(std::unique_ptr<GlRenderer> renderer, std::string& error);
    void OpenAudio();
    void OnContextRestored();

    std::unique_ptr<SceneFile> sceneFile_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<WebCanvas> canvas_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<DisplayLoop> loop_;
    RenderScale renderScale_;
    std::optional<Bot> bot_;
    StoreWatch storeWatch_;
    double lastFrameMs_ = 0.0;
    bool firstFrameDrawn_ = false;
    bool audioOpened_ = false;
};

}  // namespace hop
