#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace hop {

/// The game-state flags of one load and the three virtual cameras.
class GameManager final : public Component {
    HOP_COMPONENT(GameManager)
public:
    /// Template of the victory confetti.
    ObjectRef confettiEffectPrefab;
    /// Backdrop switched on in rival levels.
    ObjectRef skyLine;
    /// The player has pressed the start button.
    bool isGameStarted = false;
    /// The level's outcome has been decided.
    bool isGameFinished = false;
    /// The outcome is a victory.
    bool isPlayerWon = false;
    /// The outcome is a failure.
    bool isPlayerFailed = false;
    /// Stacking camera of the rising layout.
    Ref<VirtualCamera> CM_RisingStack;
    /// Stacking camera of the straight layout.
    Ref<VirtualCamera> CM_StraightStack;
    /// Camera of the march and the battle.
    Ref<VirtualCamera> CM_Clash;

    /// Finds the cameras and switches on the level to play.
    void Awake() override;
    /// The start button: hides the start screen, shows the HUD and starts the game once.
    void StartGame();
    /// Starts the confetti routine.
    void ShowConfetti();

    /// Refuses a scene without the objects the game finds by name, or without a LevelCreator.
    bool Validate(std::string& error) const override;
    bool Invoke(std::string_view operation) override;
    void Reflect(FieldVisitor& v) override;

private:
    Routine ConfettiEffect();

    bool isConfettiEffectCreated = false;
    ObjectRef confettiEffect;
};

}  // namespace hop
