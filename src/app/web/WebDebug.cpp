#include "app/web/WebDebug.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h"

namespace {

/// The running game's state as JSON, read on request only (never in a frame).
std::string DebugState() {
    const hop::EngineContext& engine = hop::Engine();
    nlohmann::ordered_json state = {{"frame", engine.clock.frame}, {"time", engine.clock.time}};
    const hop::Scene* scene = engine.scene;
    if (!scene) {
        return state.dump();
    }
    if (const auto* game = scene->FindObjectOfType<hop::GameManager>()) {
        state["started"] = game->isGameStarted;
        state["finished"] = game->isGameFinished;
        state["won"] = game->isPlayerWon;
    }
    if (const auto* player = scene->FindObjectOfType<hop::PlayerController>()) {
        state["stackCounter"] = player->stackCounter;
    }
    std::vector<hop::Text*> labels;
    scene->FindObjectsOfType(labels);
    nlohmann::ordered_json texts = nlohmann::ordered_json::array();
    for (const hop::Text* label : labels) {
        texts.push_back(label->text);
    }
    state["texts"] = std::move(texts);
    std::vector<hop::Button*> buttons;
    scene->FindObjectsOfType(buttons);
    nlohmann::ordered_json rects = nlohmann::ordered_json::array();
    for (const hop::Button* button : buttons) {
        rects.push_back({{"operation", button->operation},
                         {"x", button->x},
                         {"y", button->y},
                         {"width", button->width},
                         {"height", button->height}});
    }
    state["buttons"] = std::move(rects);
    return state.dump();
}

}  // namespace

// The text stays alive until the next call, for the page to copy out.
extern "C" EMSCRIPTEN_KEEPALIVE const char* HopDebugState() {
    static std::string text;
    text = DebugState();
    return text.c_str();
}

// clang-format off
EM_JS(void, HopInstallDebugHook, (), {
    window.hopDebug = {
        state: function() { return JSON.parse(UTF8ToString(_HopDebugState())); },
        stackCounter: function() { return this.state().stackCounter; }
    };
});
// clang-format on

namespace hop {

void InstallWebDebugHook() {
    HopInstallDebugHook();
}

}  // namespace hop
