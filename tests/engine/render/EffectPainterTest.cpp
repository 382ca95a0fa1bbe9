/*
 * Exercises the painter that turns a board of short-lived effects into boxes, overlay text and a
 * nudged camera view. An effect begins at the engine clock's time when it is put on the board,
 * while painting is given its time as an argument, so a test can fill the board at one moment and
 * look at it from another, earlier or later. The fixture's helpers paint first and then read the
 * result, which holds only what the latest paint produced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/EffectBoard.h"
#include "engine/render/EffectPainter.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace hop {
namespace {

constexpr Vec3 kEye{0, 10, -30};

/// A board filled at chosen game times, painted at others.
class EffectPainterTest : public ::testing::Test {
protected:
    void SetUp() override { At(0.0); }
    // The clock is reached through Engine() and outlives the fixture, so a time set here would
    // carry over into later tests.
    void TearDown() override { Engine().clock.time = 0.0; }

    static void At(double seconds) { Engine().clock.time = seconds; }
    size_t BoxesAt(double seconds) {
        painter_.Paint(board_, scene_, seconds, kEye);
        return painter_.Boxes().size();
    }
    std::vector<std::string> LinesAt(double seconds) {
        painter_.Paint(board_, scene_, seconds, kEye);
        std::vector<std::string> lines;
        for (const OverlayText& line : painter_.Overlay()) {
            lines.emplace_back(line.text);
        }
        return lines;
    }

    Scene scene_;
    EffectBoard board_;
    EffectPainter painter_;
};

TEST_F(EffectPainterTest, EachEffectShowsForItsOwnTimeFromTheMomentItWasAskedFor) {
    struct Case {
        const char* name;
        void (*ask)(EffectBoard&);
        double lasts;
    };
    const Case cases[] = {
        {"ring",
         [](EffectBoard& b) {
             b.Ring({0, 1, 0}, {4, 1, 4});
         },
         EffectBoard::kRingSeconds},
        {"dust",
         [](EffectBoard& b) {
             b.Dust({0, 1, 0}, {4, 1, 4});
         },
         EffectBoard::kDustSeconds},
        {"sparks",
         [](EffectBoard& b) {
             b.Sparks({0, 1, 0}, {1, 0, 0});
         },
         EffectBoard::kSparkSeconds},
    };
    for (const Case& c : cases) {
        // Every case begins at 10 s, so an effect left from the case before would be counted along
        // with this one.
        board_.Clear();
        At(10.0);
        c.ask(board_);
        EXPECT_EQ(BoxesAt(9.99), 0u) << c.name << ": not before it began";
        EXPECT_GT(BoxesAt(10.0), 0u) << c.name;
        EXPECT_GT(BoxesAt(10.0 + c.lasts * 0.9), 0u) << c.name;
        // The end is exclusive: age 0 already shows, but an age equal to the full duration shows
        // nothing.
        EXPECT_EQ(BoxesAt(10.0 + c.lasts), 0u) << c.name << ": gone when its time is up";
    }
}

TEST_F(EffectPainterTest, ARingWidensAndFadesAndTheSameMomentAlwaysLooksTheSame) {
    board_.Ring({0, 1, 0}, {4, 1, 4});
    ASSERT_EQ(BoxesAt(0.05), 4u);
    // Copied, because the next paint replaces the boxes.
    EffectBox early = painter_.Boxes()[0];
    BoxesAt(0.4);
    EffectBox late = painter_.Boxes()[0];
    // The ring is centred on z = 0, so squaring compares the distance from the centre whichever
    // side the box lies on.
    EXPECT_GT(late.position.z * late.position.z, early.position.z * early.position.z);
    EXPECT_LT(late.color.a, early.color.a);
    BoxesAt(0.05);
    EXPECT_EQ(painter_.Boxes()[0].position, early.position) << "painted from its age alone";
}

TEST_F(EffectPainterTest, AFlashCoversItsObjectOnlyWhileItHasVolume) {
    SceneObject* piece = scene_.CreateObject("Piece");
    piece->SetLocalScale({1, 1, 4});
    board_.Flash(piece->Id());
    ASSERT_EQ(BoxesAt(0.1), 1u);
    EXPECT_GT(painter_.Boxes()[0].scale.z, 4.0f) << "a shell just outside the piece";
    // The flash was asked for by id, so a scale changed afterwards counts at the next paint. One
    // zero side is enough to leave no volume.
    piece->SetLocalScale({0, 1, 4});
    EXPECT_EQ(BoxesAt(0.1), 0u) << "a perfect tap's piece of nothing";
}

TEST_F(EffectPainterTest, ThePopShowsItsStreakFromTwoAndGoesWhenTheStreakEnds) {
    board_.Pop(1);
    EXPECT_EQ(LinesAt(0.1), std::vector<std::string>{"Perfect"});
    // The newer pop replaces the older one, so two lines are expected and not three. A streak of 1
    // gives the word alone.
    board_.Pop(12);
    EXPECT_EQ(LinesAt(0.1), (std::vector<std::string>{"Perfect", "x12"}));
    EXPECT_TRUE(LinesAt(EffectBoard::kPopSeconds).empty()) << "a short pop";
    // At 0.1 s the pop would still be showing, so only this call can have emptied the overlay.
    board_.EndPop();
    EXPECT_TRUE(LinesAt(0.1).empty());
}

TEST_F(EffectPainterTest, ANudgeMovesTheViewOutAndBackAndNeverBefore) {
    At(5.0);
    board_.Nudge({0, -0.3f, 0});
    CameraView view;
    // Before the start, at age 0 and at the full duration, the view must come back unchanged.
    for (double t : {4.9, 5.0, 5.0 + EffectBoard::kNudgeSeconds}) {
        CameraView shown = EffectPainter::Nudged(board_, view, t);
        EXPECT_EQ(shown.eye, view.eye) << t;
        EXPECT_EQ(shown.target, view.target) << t;
    }
    CameraView pushed = EffectPainter::Nudged(board_, view, 5.05);
    EXPECT_LT(pushed.eye.y, view.eye.y);
    EXPECT_EQ(pushed.eye - view.eye, pushed.target - view.target) << "moved, not turned";
}

TEST_F(EffectPainterTest, AFullBoardMakesWayForNewEffectsButLetsFlyingSparksFinish) {
    for (size_t i = 0; i < EffectBoard::kMostEffects; ++i) {
        board_.Sparks({0, 1, 0}, {1, 0, 0});
    }
    board_.Sparks({50, 1, 0}, {1, 0, 0});
    for (const Effect& effect : board_.Effects()) {
        EXPECT_NE(effect.centre.x, 50.0f) << "no room: the new sparks are left out";
    }
    // Unlike new sparks, a ring may replace sparks that are still flying.
    board_.Ring({50, 1, 0}, {4, 1, 4});
    EXPECT_EQ(board_.Effects()[0].kind, EffectKind::Ring) << "a ring takes the oldest slot";
    // All the sparks began at 0, so they are over by now. Slot 0 went to the ring, which makes
    // slot 1 the next in turn.
    At(EffectBoard::kLongestSeconds);
    board_.Sparks({60, 1, 0}, {1, 0, 0});
    EXPECT_EQ(board_.Effects()[1].centre.x, 60.0f) << "once the old sparks are spent";
}

}  // namespace
}  // namespace hop
