#include "app/web/WebDebug.h"

#include <emscripten.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Runtime.h"
#include "engine/render/Mat4.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/serial/SceneFile.h"
#include "engine/serial/StateHash.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Registration.h"
#include "game/army/BallManager.h"
#include "game/battle/Ball.h"
#include "game/bot/Bot.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h"

namespace {

const hop::Runtime* watched = nullptr;

/// The recorded level: the sim's seed, bot skill, frame time and picture for it.
constexpr uint64_t kHashSeed = 3;
constexpr float kHashBotSkill = 1.0f;
constexpr double kHashFrameTime = 1.0 / 60.0;
constexpr int kHashWidth = 540;
constexpr int kHashHeight = 960;

/// Whether point lies on screen through viewProjection.
bool OnScreen(const hop::Mat4& viewProjection, hop::Vec3 point) {
    const float* m = viewProjection.m;
    float clip[4];
    for (int row = 0; row < 4; ++row) {
        clip[row] = m[row] * point.x + m[4 + row] * point.y + m[8 + row] * point.z + m[12 + row];
    }
    return clip[3] > 0.0f && std::fabs(clip[0]) <= clip[3] && std::fabs(clip[1]) <= clip[3];
}

/// How many of the army's units and the top block the camera shows, of how many there are.
nlohmann::ordered_json Framing(const hop::Runtime& runtime) {
    const hop::CameraView& view = runtime.View();
    hop::Mat4 viewProjection =
        hop::Mat4::Perspective(view.fieldOfView, runtime.GetCameraBrain().Aspect(), 0.3f, 500.0f) *
        hop::Mat4::LookAt(view.eye, view.target);
    std::vector<hop::Vec3> points;
    const hop::Scene& scene = runtime.GetScene();
    if (const auto* army = scene.FindObjectOfType<hop::BallManager>()) {
        for (const hop::Ref<hop::Ball>& unit : army->balls) {
            const hop::Ball* ball = unit.Get();
            const hop::SceneObject* body = ball ? ball->ball.Get() : nullptr;
            if (body && body->ActiveInHierarchy()) {
                points.push_back(body->Position());
            }
        }
    }
    if (const auto* player = scene.FindObjectOfType<hop::PlayerController>()) {
        if (const hop::SceneObject* top = player->lastBlock.Get()) {
            points.push_back(top->Position());
        }
    }
    int shown = 0;
    for (hop::Vec3 point : points) {
        shown += OnScreen(viewProjection, point) ? 1 : 0;
    }
    return {
        {"aspect", runtime.GetCameraBrain().Aspect()}, {"framed", points.size()}, {"shown", shown}};
}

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
        state["stacking"] = !player->isStackingFinished;
    }
    std::vector<hop::Text*> labels;
    scene->FindObjectsOfType(labels);
    nlohmann::ordered_json texts = nlohmann::ordered_json::array();
    for (const hop::Text* label : labels) {
        texts.push_back(std::string(label->Shown()));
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
    if (watched) {
        state["framing"] = Framing(*watched);
    }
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
EM_JS(int, HopHashFramesFromAddress, (), {
    var text = new URLSearchParams(location.search).get('hash-frames');
    var frames = text === null ? NaN : Number(text);
    return Number.isInteger(frames) && frames > 0 ? frames : 0;
});

EM_JS(void, HopPublishHashes, (const char* text), {
    window.hopHeadlessHashes = UTF8ToString(text).split('\n').filter(function(line) {
        return line.length > 0;
    });
});

EM_JS(void, HopInstallDebugHook, (), {
    window.hopDebug = {
        state: function() { return JSON.parse(UTF8ToString(_HopDebugState())); },
        stackCounter: function() { return this.state().stackCounter; }
    };
});
// clang-format on

namespace hop {

void InstallWebDebugHook(const Runtime& runtime) {
    watched = &runtime;
    HopInstallDebugHook();
}

void RunHeadlessHashesIfAsked(const std::string& sceneText) {
    const int frames = HopHashFramesFromAddress();
    if (frames <= 0) {
        return;
    }
    RegisterAllComponents();
    std::string error;
    std::unique_ptr<SceneFile> file = SceneFile::Parse(sceneText, "scene.json", error);
    std::string hashes;
    if (file) {
        MemoryStore store;
        Runtime runtime(*file, store, kHashSeed);
        runtime.SetDrawingSize(kHashWidth, kHashHeight);
        Bot bot(kHashBotSkill, kHashSeed);
        bool running = runtime.Load(error);
        for (int i = 0; running && i < frames; ++i) {
            QueueBotInput(bot.Decide(runtime.GetScene(), runtime.Time()), runtime.GetInput());
            running = runtime.Frame(kHashFrameTime, error);
            if (running) {
                hashes += std::to_string(runtime.FramesRun()) + " " +
                          HashHex(StateHash(runtime.GetScene())) + "\n";
            }
        }
    }
    if (!error.empty()) {
        emscripten_log(EM_LOG_CONSOLE | EM_LOG_ERROR, "hopstack: %s", error.c_str());
    }
    HopPublishHashes(hashes.c_str());
}

}  // namespace hop
