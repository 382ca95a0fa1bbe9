#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/Vec3.h"
#include "engine/events/EventLog.h"
#include "game/GameHarness.h"
#include "game/GameReports.h"

namespace hop::test {

/// The knobs of the army scene: one level with a starting block under the player's grid, an
/// end platform at the origin holding the standard squad, and the player's army group at the
/// origin.
struct ArmyOptions {
    int rows = 1;
    int columns = 1;
    /// Units get rigid bodies (without gravity, so their motion is only what the game gives
    /// them); without, they stay exactly where they are put.
    bool bodies = false;
    float unitMass = 1.0f;
    int ballTypeIndex = 1;
    float armyHealth = 10.0f;
    float armyDamage = 1.0f;
    float enemyHealth = 10.0f;
    float enemyDamage = 1.0f;
    /// World positions of the standard squad's units.
    std::vector<Vec3> squad = {};
    /// Where the army's group marches to (it starts at the origin).
    Vec3 battlePoint{};
    float fallingOffset = 1.5f;
    /// Taps that complete the tower: 1 ends stacking on the first tap.
    int target = 1;
    float blockSpeed = 0.0f;
    /// A rival level: an AIController on "Rival" whose army is built from the enemy template.
    bool rival = false;
};

/// The scene's JSON text.
std::string ArmyScene(const ArmyOptions& options);

/// The grid corner of the player's army: a unit at row r, column c stands at
/// (c - 4.5, 1.5, r - 4.5).
Vec3 GridPoint(int row, int column);

/// A loaded army scene with the shortcuts the army and battle tests use.
class ArmyGame {
public:
    explicit ArmyGame(const ArmyOptions& options);

    GameHarness& Harness() { return *game_; }
    /// Runs count frames of frameTime seconds.
    void Frames(int count, double frameTime = GameHarness::kFrameTime);
    /// Presses start, then places the starting block (the tap that ends stacking when the
    /// target is 1).
    void StartAndTap();
    /// Runs frames until done() holds, at most maxFrames; false if it never did.
    template <class Done>
    bool RunUntil(Done done, int maxFrames, double frameTime = GameHarness::kFrameTime) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            Frames(1, frameTime);
        }
        return done();
    }
    /// The events of one kind, in order.
    std::vector<Event> EventsOf(EventKind kind) const;
    /// The game's reports of one kind ("outcome"), in order.
    std::vector<Event> EventsOf(std::string_view report) const;
    /// The names of the sound events, in order.
    std::vector<std::string> Sounds() const;
    /// The level's enemy unit objects, in squad order.
    SceneObject* SquadUnit(size_t index);

private:
    std::unique_ptr<GameHarness> game_;
};

}  // namespace hop::test
