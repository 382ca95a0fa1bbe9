#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace hop {

/// Owns the screens of the scene and the numbers written on them. Screens are shown by
/// activating them and hidden by deactivating them; every change of one is reported as a screen
/// event, whoever made it.
class UIManager final : public Component {
    HOP_COMPONENT(UIManager)
public:
    /// Shown at load, hidden by the start button.
    ObjectRef startScreen;
    /// The in-game HUD: the level label and the diamond total.
    ObjectRef gameScreen;
    /// The options panel with the two switches.
    ObjectRef optionsScreen;
    /// Shown 2 seconds after a failure.
    ObjectRef failScreen;
    /// Shown 2 seconds after a victory.
    ObjectRef wonScreen;

    /// Writes "Level " and the number on the HUD's level label.
    void ShowCurrentLevelNumber(int32_t levelCount);
    /// Writes the diamond total on the HUD.
    void ShowTotalDiamondCount(int32_t count);
    /// Brings up the win screen 2 seconds from now, if the level is won.
    void OpenWonScreen();
    /// Brings up the fail screen 2 seconds from now, if the level is lost.
    void OpenFailScreen();
    /// The play-again button: reloads the scene.
    void OpenAgain();
    /// Shows the options screen.
    void OpenOptionsScreen();
    /// Hides the options screen.
    void CloseOptionsScreen();

    /// Notes which screens the scene loaded with, so only changes are reported.
    void Awake() override;
    /// Reports screens that other code showed or hid since the last look.
    void Update() override;
    bool Invoke(std::string_view operation) override;
    void Reflect(FieldVisitor& v) override;

private:
    Routine WaitForFailScreen();
    Routine WaitForWonScreen();
    void ShowEarnedDiamond(const SceneObject* endScreen);
    void SetShown(const ObjectRef& screen, bool shown);
    void ReportScreenChanges();

    // Bit i: whether the i-th screen of the screen list (kScreens) was shown at the last look.
    uint32_t shown_ = 0;
};

}  // namespace hop
