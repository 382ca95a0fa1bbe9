#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace hop {

/// Owns the screens of the scene: shown by activating them, hidden by deactivating them.
class UIManager final : public Component {
    HOP_COMPONENT(UIManager)
public:
    /// Shown at load, hidden by the start button.
    ObjectRef startScreen;
    /// The in-game HUD.
    ObjectRef gameScreen;
    /// The options screen.
    ObjectRef optionsScreen;
    /// Shown 2 seconds after a failure.
    ObjectRef failScreen;
    /// Shown 2 seconds after a victory.
    ObjectRef wonScreen;

    /// Writes the level number on the HUD.
    void ShowCurrentLevelNumber(int32_t levelNumber);
    /// Writes the diamond total on the HUD.
    void ShowTotalDiamondCount(int32_t diamonds);
    /// Starts bringing up the win screen.
    void OpenWonScreen();
    /// Starts bringing up the fail screen.
    void OpenFailScreen();

    void Reflect(FieldVisitor& v) override;
};

}  // namespace hop
