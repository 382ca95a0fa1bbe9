#pragma once

namespace hop {

class PlayerController;

/// The end of the battle: the side left without units loses, and after a victory without a
/// rival the platform's flags are raised.
class BattleEnd {
public:
    /// Works on player's fields; player owns this and outlives it.
    explicit BattleEnd(PlayerController& player) : player_(player) {}

    /// Decides the battle once a side is empty, then turns the flags a frame's step further.
    void FinishBattle();

private:
    void RaiseFlags();

    PlayerController& player_;
};

}  // namespace hop
