#include "game/presentation/UIManager.h"

#include <cstdint>
#include <cstdio>
#include <iterator>

#include "engine/scene/Engine.h"
#include "engine/scene/OperationTable.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/GameReports.h"
#include "game/flow/GameManager.h"
#include "game/flow/Score.h"
#include "game/presentation/ButtonOperations.h"

namespace hop {

namespace {

constexpr double kEndScreenDelaySeconds = 2.0;

struct ScreenField {
    ObjectRef UIManager::*screen;
    const char* field;
};

// The one list of screens: reflected, watched and reported in this order, which is also the
// order changes found together are reported in.
constexpr ScreenField kScreens[] = {{&UIManager::startScreen, "startScreen"},
                                    {&UIManager::gameScreen, "gameScreen"},
                                    {&UIManager::optionsScreen, "optionsScreen"},
                                    {&UIManager::failScreen, "failScreen"},
                                    {&UIManager::wonScreen, "wonScreen"}};
static_assert(std::size(kScreens) <= 32, "one bit of the shown mask per screen");

constexpr Operation<UIManager> kOperations[] = {
    {kOpenAgainOperation, &UIManager::OpenAgain},
    {"OpenOptionsScreen", &UIManager::OpenOptionsScreen},
    {"CloseOptionsScreen", &UIManager::CloseOptionsScreen},
};

/// The HUD's and end screens' holder of the diamond counters.
constexpr const char* kDiamondsChild = "DiamondObject";

constexpr uint32_t BitOf(size_t screen) {
    return uint32_t{1} << screen;
}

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
    for (const ScreenField& entry : kScreens) {
        v.Visit(entry.field, this->*entry.screen);
    }
}

bool UIManager::Invoke(std::string_view operation) {
    return RunOperation(kOperations, *this, operation);
}

void UIManager::Awake() {
    shown_ = 0;
    for (size_t i = 0; i < std::size(kScreens); ++i) {
        if (IsShown((this->*kScreens[i].screen).Get())) {
            shown_ |= BitOf(i);
        }
    }
}

void UIManager::Update() {
    ReportScreenChanges();
}

void UIManager::ReportScreenChanges() {
    for (size_t i = 0; i < std::size(kScreens); ++i) {
        const SceneObject* screen = (this->*kScreens[i].screen).Get();
        bool shown = IsShown(screen);
        if (shown != ((shown_ & BitOf(i)) != 0)) {
            shown_ ^= BitOf(i);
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
    const SceneObject* diamonds = ChildOf(gameScreen.Get(), kDiamondsChild);
    WriteNumber(LabelOf(ChildOf(ChildOf(diamonds, size_t{0}), size_t{0})), count);
}

void UIManager::ShowEarnedDiamond(const SceneObject* endScreen) {
    const Score* score = Engine().scene->FindObjectOfType<Score>();
    if (!score) {
        return;
    }
    const SceneObject* diamonds = ChildOf(endScreen, kDiamondsChild);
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
