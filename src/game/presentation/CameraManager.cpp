#include "game/presentation/CameraManager.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"
#include "engine/render/SkyBackdrop.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h"
#include "game/flow/Score.h"
#include "game/flow/StoreKeys.h"
#include "game/presentation/CameraFraming.h"

namespace hop {

namespace {

/// Seconds the clash view takes to widen from the winners to the flags going up around them.
constexpr float kFlagsWidenSeconds = 1.2f;

}  // namespace

void CameraManager::Reflect(FieldVisitor& v) {
    v.Visit("colors", colors);
    v.VisitList("colorKey", colorKey);
    v.VisitList("alphaKey", alphaKey);
}

void CameraManager::Awake() {
    // The first picture of a load is drawn before anything starts: it shows the stored sky
    // already, not the scene file's. Score reads the same value from the store on start.
    if (KeyValueStore* store = Engine().store) {
        PaintSky(store->GetInt(kGradientCountKey));
    }
}

void CameraManager::Start() {
    SetColor();
}

void CameraManager::Update() {
    const Scene& scene = *Engine().scene;
    const GameManager* game = scene.FindObjectOfType<GameManager>();
    const PlayerController* player = scene.FindObjectOfType<PlayerController>();
    if (!game || !player) {
        return;
    }
    for (const Ref<VirtualCamera>& stacking : {game->CM_RisingStack, game->CM_StraightStack}) {
        if (VirtualCamera* camera = stacking.Get()) {
            CameraFraming::FillStacking(camera->framing, *player);
        }
    }
    wonSeconds_ = game->isPlayerWon ? wonSeconds_ + Engine().clock.deltaTime : 0.0f;
    float t = std::min(1.0f, wonSeconds_ / kFlagsWidenSeconds);
    if (VirtualCamera* clash = game->CM_Clash.Get()) {
        CameraFraming::FillClash(clash->framing, *player, t * t * (3.0f - 2.0f * t));
    }
}

void CameraManager::PaintSky(int64_t g) {
    if (g < 0 || g + 1 >= static_cast<int64_t>(colors.size())) {
        return;
    }
    std::vector<GradientColorKey> keys{{colors[static_cast<size_t>(g)], 0.0f},
                                       {colors[static_cast<size_t>(g + 1)], 1.0f}};
    if (SkyBackdrop* sky = Engine().scene->FindObjectOfType<SkyBackdrop>()) {
        sky->gradient.SetKeys(keys, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    }
}

void CameraManager::SetColor() {
    Scene& scene = *Engine().scene;
    const Score* score = scene.FindObjectOfType<Score>();
    if (!score) {
        return;
    }
    // The counter comes from the player's store and may be anything.
    int64_t g = score->cameraGradientCounter;
    if (g < 0 || g + 1 >= static_cast<int64_t>(colors.size())) {
        return;
    }
    colorKey = {{colors[static_cast<size_t>(g)], 0.0f}, {colors[static_cast<size_t>(g + 1)], 1.0f}};
    alphaKey = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    if (SkyBackdrop* sky = scene.FindObjectOfType<SkyBackdrop>()) {
        sky->gradient.SetKeys(colorKey, alphaKey);
    }
}

}  // namespace hop
