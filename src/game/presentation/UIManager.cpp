#include "game/presentation/UIManager.h"

#include <cstdio>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/GameReports.h"
#include "game/flow/GameManager.h"
#include "game/flow/Score.h"

namespace hop {

namespace {

constexpr double kEndScreenDelaySeconds = 2.0;

struct ScreenField {
    ObjectRef UIManager::*screen;
    const char* field;
};

// In declaration order, which is also the order changes found together are reported in.
constexpr ScreenField kScreens[] = {{&UIManager::startScreen, "startScreen"},
                                    {&UIManager::gameScreen, "gameScreen"},
                                    {&UIManager::optionsScreen, "optionsScreen"},
                                    {&UIManager::failScreen, "failScreen"},
                                    {&UIManager::wonScreen, "wonScreen"}};

Text* LabelOf(const SceneObject* object) {
    return object ? object->GetComponent<Text>() : nullptr;
}

const SceneObject* ChildOf(const SceneObject* object, const char* name) {
    return object ? object->FindChild(name) : nullptr;
}

const SceneObject* ChildOf(const SceneObject* object, size_t index) {
    return object ? object->Child(index) : nullptr;
}

void WriteNumber(Text* label, int32_t number) {
    if (!label) {
        return;
    }
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", static_cast<int>(number));
    label->SetText(digits);
}

bool IsShown(const SceneObject* screen) {
    return screen && screen->ActiveInHierarchy();
}

}  // namespace

void UIManager::Reflect(FieldVisitor& v) {
    v.Visit("startScreen", startScreen);
    v.Visit("gameScreen", gameScreen);
    v.Visit("optionsScreen", optionsScreen);
    v.Visit("failScreen", failScreen);
    v.Visit("wonScreen", wonScreen);
}

bool UIManager::Invoke(std::string_view operation) {
    if (operation == "OpenAgain") {
        OpenAgain();
        return true;
    }
    if (operation == "OpenOptionsScreen") {
        OpenOptionsScreen();
        return true;
    }
    if (operation == "CloseOptionsScreen") {
        CloseOptionsScreen();
        return true;
    }
    return false;
}

void UIManager::Awake() {
    for (size_t i = 0; i < kScreenCount; ++i) {
        shown_[i] = IsShown((this->*kScreens[i].screen).Get());
    }
}

void UIManager::Update() {
    ReportScreenChanges();
}

void UIManager::ReportScreenChanges() {
    for (size_t i = 0; i < kScreenCount; ++i) {
        const SceneObject* screen = (this->*kScreens[i].screen).Get();
        bool shown = IsShown(screen);
        if (shown != shown_[i]) {
            shown_[i] = shown;
            if (screen) {
                ReportScreen(screen->Name(), kScreens[i].field, shown);
            }
        }
    }
}

void UIManager::SetShown(const ObjectRef& screen, bool shown) {
    if (SceneObject* object = screen.Get()) {
        object->SetActive(shown);
    }
    ReportScreenChanges();
}

void UIManager::ShowCurrentLevelNumber(int32_t levelCount) {
    Text* label = LabelOf(ChildOf(gameScreen.Get(), "LevelText"));
    if (!label) {
        return;
    }
    char text[24];
    std::snprintf(text, sizeof text, "Level %d", static_cast<int>(levelCount));
    label->SetText(text);
}

void UIManager::ShowTotalDiamondCount(int32_t count) {
    const SceneObject* diamonds = ChildOf(gameScreen.Get(), "DiamondObject");
    WriteNumber(LabelOf(ChildOf(ChildOf(diamonds, size_t{0}), size_t{0})), count);
}

void UIManager::ShowEarnedDiamond(const SceneObject* endScreen) {
    const Score* score = Engine().scene->FindObjectOfType<Score>();
    if (!score) {
        return;
    }
    const SceneObject* diamonds = ChildOf(endScreen, "DiamondObject");
    WriteNumber(LabelOf(ChildOf(diamonds, size_t{1})), score->currentDiamondCounter);
}

void UIManager::OpenWonScreen() {
    StartRoutine(WaitForWonScreen());
}

void UIManager::OpenFailScreen() {
    StartRoutine(WaitForFailScreen());
}

Routine UIManager::WaitForWonScreen() {
    const GameManager* game = Engine().scene->FindObjectOfType<GameManager>();
    if (!game || !game->isPlayerWon) {
        co_return;
    }
    ShowEarnedDiamond(wonScreen.Get());
    SetShown(gameScreen, false);
    co_await Wait(kEndScreenDelaySeconds);
    SetShown(wonScreen, true);
}

Routine UIManager::WaitForFailScreen() {
    const GameManager* game = Engine().scene->FindObjectOfType<GameManager>();
    if (!game || !game->isPlayerFailed) {
        co_return;
    }
    ShowEarnedDiamond(failScreen.Get());
    SetShown(gameScreen, false);
    co_await Wait(kEndScreenDelaySeconds);
    SetShown(failScreen, true);
}

void UIManager::OpenAgain() {
    Scene& scene = *Engine().scene;
    scene.RequestReload(scene.Name());
}

void UIManager::OpenOptionsScreen() {
    SetShown(optionsScreen, true);
}

void UIManager::CloseOptionsScreen() {
    SetShown(optionsScreen, false);
}

}  // namespace hop
