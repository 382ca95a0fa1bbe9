/*
 * Checks two decorations that are set from scene data: the sky's gradient and the ring of
 * children. The sky tests store a gradient counter, load the scene and tell from the red channel
 * which colour entries were taken. The ring tests compare the children's local positions after a
 * frame with points on a circle, including after children were moved or added.
 */
#include <gtest/gtest.h>

#include "engine/render/SkyBackdrop.h"
#include "game/GameHarness.h"
#include "game/flow/PlayerController.h"
#include "game/presentation/PresentationScene.h"
#include "game/presentation/UIManager.h"

namespace hop::test {
namespace {

/// The red channel of the sky at its bottom and top; the scene's entry i has red i / 10.
std::pair<float, float> SkyReds(GameHarness& game) {
    const SkyBackdrop* sky = game.Find<SkyBackdrop>();
    return {sky->ColorAt(0.0f).r, sky->ColorAt(1.0f).r};
}

TEST(SkyAndRingTest, SkyBlendsTheTwoEntriesOfTheStoredGradientCounter) {
    struct Case {
        int32_t stored;
        float bottom;
        float top;
    };
    // An odd or negative counter has no pair of entries: the sky keeps the scene's gradient,
    // which has no keys and reads white.
    const Case cases[] = {{0, 0.0f, 0.1f}, {2, 0.2f, 0.3f}, {4, 0.4f, 0.5f}, {5, 1, 1}, {-2, 1, 1}};
    // The counter is the index of the bottom colour and the next entry is the top: a stored 2
    // gives reds 0.2 and 0.3. With six colours, 4 is the last pair.
    for (const Case& c : cases) {
        GameHarness game(PresentationScene(), {{"GradientCount", c.stored}});
        game.Frames(1);
        auto [bottom, top] = SkyReds(game);
        EXPECT_FLOAT_EQ(bottom, c.bottom) << c.stored;
        EXPECT_FLOAT_EQ(top, c.top) << c.stored;
        // The blended sky also fades, from opaque at the bottom to clear at the top, and halfway
        // up the red is the mean of the two: 0.25 for a stored 2.
        if (c.stored % 2 == 0 && c.stored >= 0) {
            const SkyBackdrop* sky = game.Find<SkyBackdrop>();
            EXPECT_FLOAT_EQ(sky->ColorAt(0.0f).a, 1.0f);
            EXPECT_FLOAT_EQ(sky->ColorAt(1.0f).a, 0.0f);
            EXPECT_FLOAT_EQ(sky->ColorAt(0.5f).r, (c.bottom + c.top) / 2);
        }
    }
}

// Starts on the last pair, so one more win has to wrap the counter from 4 round to 0 instead of
// running past the six colours.
TEST(SkyAndRingTest, ThirdVictoryBringsTheFirstSkyBack) {
    GameHarness game(PresentationScene(), {{"MaterialCount", 2}, {"GradientCount", 4}});
    game.Frames(1);
    EXPECT_FLOAT_EQ(SkyReds(game).first, 0.4f);
    game.Click("StartGame");
    game.Find<PlayerController>()->SetVictoryCase();
    EXPECT_FLOAT_EQ(SkyReds(game).first, 0.4f) << "the sky keeps its colours for the level";
    game.Find<UIManager>()->OpenAgain();
    // The new colours are read after the reload has run, since the win alone must not change the
    // sky.
    game.Frames(2);
    EXPECT_FLOAT_EQ(SkyReds(game).first, 0.0f);
    EXPECT_FLOAT_EQ(SkyReds(game).second, 0.1f);
}

// Positions are local, so the ring's own place in the scene does not enter. The tolerance on x and
// z allows for rounding on the circle, while y has to be exactly 0.
void ExpectRing(SceneObject& ring, const std::vector<Vec3>& expected) {
    ASSERT_EQ(ring.ChildCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        Vec3 at = ring.Child(i)->LocalPosition();
        EXPECT_NEAR(at.x, expected[i].x, 1e-6f) << i;
        EXPECT_EQ(at.y, 0.0f) << i;
        EXPECT_NEAR(at.z, expected[i].z, 1e-6f) << i;
    }
}

// Child i of n stands at i / n of a full turn. With four children and radius 2, child 1 is a
// quarter turn round, at (0, 0, 2).
TEST(SkyAndRingTest, RingSpacesChildrenEvenlyFromPlusXTowardPlusZ) {
    struct Case {
        int children;
        float radius;
        std::vector<Vec3> expected;
    };
    const Case cases[] = {{1, 3.0f, {{3, 0, 0}}},
                          {4, 2.0f, {{2, 0, 0}, {0, 0, 2}, {-2, 0, 0}, {0, 0, -2}}}};
    for (const Case& c : cases) {
        GameHarness game(PresentationScene({.ringChildren = c.children, .ringRadius = c.radius}));
        game.Frames(1);
        ExpectRing(*game.Object("Ring"), c.expected);
    }
}

// Shows that the spacing is worked out again after the first frame, from the children present at
// that time. Going from two to four moves child 1 from (-2, 0, 0) to (0, 0, 2).
TEST(SkyAndRingTest, RingPutsMovedChildrenBackAndRespacesForNewOnes) {
    GameHarness game(PresentationScene({.ringChildren = 2, .ringRadius = 2.0f}));
    game.Frames(1);
    SceneObject& ring = *game.Object("Ring");
    ring.Child(0)->SetLocalPosition({7, 7, 7});
    game.Frames(1);
    ExpectRing(ring, {{2, 0, 0}, {-2, 0, 0}});
    game.GetScene().CreateObject("Zombie_2", &ring);
    game.GetScene().CreateObject("Zombie_3", &ring);
    game.Frames(1);
    ExpectRing(ring, {{2, 0, 0}, {0, 0, 2}, {-2, 0, 0}, {0, 0, -2}});
}

}  // namespace
}  // namespace hop::test
