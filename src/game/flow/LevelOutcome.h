#pragma once

namespace hop {

class PlayerController;

/// The level's outcome, decided once: feedback, the diamonds, the end screen, the winners' pose,
/// and the report of the outcome.
class LevelOutcome {
public:
    /// Works on player's fields; player owns this and outlives it.
    explicit LevelOutcome(PlayerController& player) : player_(player) {}

    /// Ends the level with a victory, unless it has ended already.
    void SetVictoryCase();
    /// Ends the level with a failure, unless it has ended already.
    void SetFailCase();

private:
    PlayerController& player_;
};

}  // namespace hop
