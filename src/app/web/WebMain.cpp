// The web game's entry point: the page's shell fetches the scene into Module.sceneBytes (and its
// check record, where the server has one, into Module.sceneRecordBytes) before this runs; the
// game then runs once per animation frame.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <optional>
#include <string>

#include "app/web/WebDebug.h"
#include "app/web/WebGame.h"
#include "engine/platform/web/WebPage.h"

// JavaScript bodies: clang-format would break their operators.
// clang-format off
EM_JS(int, HopSceneLength, (), {
    return Module.sceneBytes instanceof Uint8Array ? Module.sceneBytes.length : -1;
});

EM_JS(void, HopCopyScene, (char* buffer), {
    HEAPU8.set(Module.sceneBytes, buffer);
});

EM_JS(int, HopSceneRecordLength, (), {
    return Module.sceneRecordBytes instanceof Uint8Array ? Module.sceneRecordBytes.length : -1;
});

EM_JS(void, HopCopySceneRecord, (char* buffer), {
    HEAPU8.set(Module.sceneRecordBytes, buffer);
});

// The bot's skill from ?bot=SKILL, or -1 when the address asks for no bot.
EM_JS(double, HopBotSkillFromAddress, (), {
    var text = new URLSearchParams(location.search).get('bot');
    var skill = text === null || text.length === 0 ? NaN : Number(text);
    return isFinite(skill) ? skill : -1;
});
// clang-format on

namespace {

EM_BOOL Tick(double displayFrameMs, void* data) {
    std::string error;
    if (!static_cast<hop::WebGame*>(data)->Tick(displayFrameMs, error)) {
        hop::ShowPageFailure(hop::PageFailure::Scene, error);
        return EM_FALSE;
    }
    return EM_TRUE;
}

}  // namespace

int main() {
    int length = HopSceneLength();
    if (length < 0) {
        hop::ShowPageFailure(hop::PageFailure::Scene, "the page handed over no scene");
        return 1;
    }
    std::string sceneText(static_cast<size_t>(length), '\0');
    HopCopyScene(sceneText.data());
    std::string recordText;
    if (int recordLength = HopSceneRecordLength(); recordLength > 0) {
        recordText.resize(static_cast<size_t>(recordLength));
        HopCopySceneRecord(recordText.data());
    }

    hop::RunHeadlessHashesIfAsked(sceneText);
    double skill = HopBotSkillFromAddress();
    std::optional<float> botSkill;
    if (skill >= 0.0) {
        botSkill = static_cast<float>(skill);
    }
    // The game lives as long as the page (the runtime never exits); the browser's animation
    // frames call into it with their own times.
    static hop::WebGame game;
    std::string error;
    hop::PageFailure failure = hop::PageFailure::Game;
    if (!game.Start(sceneText, recordText, "#canvas", botSkill, error, failure)) {
        hop::ShowPageFailure(failure, error);
        return 1;
    }
    hop::InstallWebDebugHook(game.GetRuntime());
    emscripten_request_animation_frame_loop(Tick, &game);
    return 0;
}
