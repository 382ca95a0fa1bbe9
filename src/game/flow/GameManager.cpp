/*
 * Holds the state flags of one play of the scene and performs its opening and its victory effect.
 * Awake resolves the three cameras by name and then has the LevelCreator switch on a level, which
 * the confetti later relies on to find its platform. The start button reaches StartGame through
 * the operation table, and Validate checks ahead of play for what Awake looks up.
 */
#include "game/flow/GameManager.h"

#include "engine/scene/Engine.h"
#include "engine/scene/OperationTable.h"
#include "engine/scene/Scene.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelCreator.h"
#include "game/presentation/ButtonOperations.h"
#include "game/presentation/UIManager.h"

namespace hop {

namespace {

constexpr float kConfettiHeight = 4.0f;
constexpr double kConfettiSeconds = 3.0;
// These must match the names Awake looks up, or Validate would pass a scene whose cameras stay
// unset.
constexpr const char* kCameraNames[] = {"CM_RisingStack", "CM_StraightStack", "CM_Clash"};

// Gives an empty reference when the object or its camera component is absent, so users of the
// camera fields have to allow for null.
Ref<VirtualCamera> CameraNamed(const char* name) {
    SceneObject* object = Engine().scene->Find(name);
    return object ? object->GetComponent<VirtualCamera>() : nullptr;
}

constexpr Operation<GameManager> kOperations[] = {
    {kStartGameOperation, &GameManager::StartGame},
};

}  // namespace

void GameManager::Reflect(FieldVisitor& v) {
    v.Visit("isConfettiEffectCreated", isConfettiEffectCreated);
    v.Visit("confettiEffect", confettiEffect);
    v.Visit("confettiEffectPrefab", confettiEffectPrefab);
    v.Visit("skyLine", skyLine);
    v.Visit("isGameStarted", isGameStarted);
    v.Visit("isGameFinished", isGameFinished);
    v.Visit("isPlayerWon", isPlayerWon);
    v.Visit("isPlayerFailed", isPlayerFailed);
    v.Visit("CM_RisingStack", CM_RisingStack);
    v.Visit("CM_StraightStack", CM_StraightStack);
    v.Visit("CM_Clash", CM_Clash);
}

bool GameManager::Validate(std::string& error) const {
    const Scene& scene = Object().OwnerScene();
    for (const char* name : kCameraNames) {
        const SceneObject* object = scene.Find(name);
        if (!object || !object->GetComponent<VirtualCamera>()) {
            error = std::string("no active object named \"") + name +
                    "\" with a VirtualCamera, which the game looks up by name";
            return false;
        }
    }
    if (!scene.FindObjectOfType<LevelCreator>()) {
        error = "no active LevelCreator, which chooses the level to play";
        return false;
    }
    return true;
}

bool GameManager::Invoke(std::string_view operation) {
    return RunOperation(kOperations, *this, operation);
}

void GameManager::Awake() {
    CM_RisingStack = CameraNamed("CM_RisingStack");
    CM_StraightStack = CameraNamed("CM_StraightStack");
    CM_Clash = CameraNamed("CM_Clash");
    if (LevelCreator* creator = Engine().scene->FindObjectOfType<LevelCreator>()) {
        creator->CreateLevel();
    }
}

void GameManager::StartGame() {
    // A repeated press returns here, so the screens are switched only on the first one.
    if (isGameStarted) {
        return;
    }
    if (UIManager* ui = Engine().scene->FindObjectOfType<UIManager>()) {
        if (SceneObject* screen = ui->startScreen.Get()) {
            screen->SetActive(false);
        }
        if (SceneObject* screen = ui->gameScreen.Get()) {
            screen->SetActive(true);
        }
    }
    // Set even when there is no UIManager or a screen is unset, so the game can start without its
    // interface.
    isGameStarted = true;
}

void GameManager::ShowConfetti() {
    StartRoutine(ConfettiEffect());
}

// Runs as a routine: it places the confetti above the end platform, sleeps, then removes it. With
// the platform at y 1 the copy appears at y 5.
Routine GameManager::ConfettiEffect() {
    if (!isConfettiEffectCreated) {
        const LevelController* level = Engine().scene->FindObjectOfType<LevelController>();
        const SceneObject* platform = level ? level->endPlatform.Get() : nullptr;
        const SceneObject* prefab = confettiEffectPrefab.Get();
        if (platform && prefab) {
            Vec3 at = platform->Position() + Vec3{0, kConfettiHeight, 0};
            confettiEffect = Engine().scene->Copy(*prefab, at, Quat::Identity());
            // Set only once a copy exists, so a call that found no platform or prefab leaves a
            // later call free to make one. After that no second copy is made.
            isConfettiEffectCreated = true;
        }
    }
    co_await Wait(kConfettiSeconds);
    // The scene is fetched again after the wait rather than held across it.
    Engine().scene->Destroy(confettiEffect.Get());
}

}  // namespace hop
