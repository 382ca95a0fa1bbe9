/*
 * Checks the shapes of the stick figure posed for an animator's state. PoseStickFigure is called
 * with an animator, a time, a further number and a helmet flag, and returns a list of boxes, each
 * with a centre, size, rotation and tone. The tests set one bool on a fresh animator, pose it, and
 * measure the boxes by their turned corners, so they check the outline a player would see rather
 * than exact angles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/VectorMath.h"
#include "engine/anim/Animator.h"
#include "engine/render/StickFigure.h"
#include "engine/scene/Scene.h"

namespace hop {
namespace {

/// The corners of a part's box, in the figure's space.
template <class Visit>
void ForEachCorner(const FigurePart& part, Visit&& visit) {
    // Each bit of the counter picks a side on one axis: corner 5, binary 101, is +x, -y, +z. The
    // offset is turned first and moved to the centre after, so tilted parts are measured as they
    // stand.
    for (int corner = 0; corner < 8; ++corner) {
        Vec3 local{((corner & 1) ? 0.5f : -0.5f) * part.size.x,
                   ((corner & 2) ? 0.5f : -0.5f) * part.size.y,
                   ((corner & 4) ? 0.5f : -0.5f) * part.size.z};
        visit(part.centre + part.rotation.Rotate(local));
    }
}

// A tilted box can reach higher than its centre plus half its height, so all its corners are
// compared.
float Highest(const FigurePart& part) {
    float top = -1e9f;
    ForEachCorner(part, [&](Vec3 p) { top = std::max(top, p.y); });
    return top;
}

float Lowest(const FigurePart& part) {
    float bottom = 1e9f;
    ForEachCorner(part, [&](Vec3 p) { bottom = std::min(bottom, p.y); });
    return bottom;
}

/// Head, body, left arm, right arm, left leg, right leg: the order the pose lists them in.
enum Part { kHead, kBody, kLeftArm, kRightArm, kLeftLeg, kRightLeg };

class StickFigureTest : public ::testing::Test {
protected:
    // Each call adds a new unit, so no bool carries over from another state. Null sets nothing and
    // leaves the figure idle. The scene owns the animator, so the pointer is good while the
    // fixture lives.
    Animator* FigureWith(const char* parameter) {
        auto* animator = scene_.CreateObject("Unit")->AddComponent<Animator>();
        if (parameter) {
            animator->SetBool(parameter, true);
        }
        return animator;
    }

    Scene scene_;
};

TEST_F(StickFigureTest, TheDeadLieFlatAndStill) {
    const Animator* dead = FigureWith("isDead");
    for (bool helmet : {false, true}) {
        FigurePose first = PoseStickFigure(dead, 0.0, 0.0f, helmet);
        for (double seconds : {0.4, 1.7, 5.3}) {
            // Both the time and the number after it differ from the first pose, and neither may
            // move a dead figure.
            FigurePose later = PoseStickFigure(dead, seconds, 0.9f, helmet);
            // Has to stop the test on failure, because the loop below indexes both poses by one
            // count.
            ASSERT_EQ(later.count, first.count);
            for (size_t i = 0; i < first.count; ++i) {
                EXPECT_NEAR(Length(later.parts[i].centre - first.parts[i].centre), 0.0f, 1e-5f)
                    << "part " << i << " moves at " << seconds << " s";
            }
        }
        for (const FigurePart& part : first) {
            // The figure is 1 tall with its feet at -0.5: lying, nothing rises a third above.
            EXPECT_LT(Highest(part), -0.5f + 0.34f);
            // The ground is at -0.5, so a part may dip at most 0.12 into it.
            EXPECT_GT(Lowest(part), -0.62f) << "sunk into the ground";
        }
    }
}

TEST_F(StickFigureTest, WinnersHopWithBothHandsOverTheirHeads) {
    const Animator* winner = FigureWith("isWon");
    float lowestFeet = 1e9f;
    float highestFeet = -1e9f;
    // 24 samples 0.05 s apart cover 0 to 1.15 s, so the hop is seen both low and high.
    for (int step = 0; step < 24; ++step) {
        double seconds = step * 0.05;
        FigurePose pose = PoseStickFigure(winner, seconds, 0.0f, false);
        float headTop = Highest(pose.parts[kHead]);
        EXPECT_GT(Highest(pose.parts[kLeftArm]), headTop) << seconds << " s";
        EXPECT_GT(Highest(pose.parts[kRightArm]), headTop) << seconds << " s";
        // Takes the lower of the two feet, so lifting a single leg does not count as leaving the
        // ground.
        float feet = std::min(Lowest(pose.parts[kLeftLeg]), Lowest(pose.parts[kRightLeg]));
        lowestFeet = std::min(lowestFeet, feet);
        highestFeet = std::max(highestFeet, feet);
    }
    EXPECT_GT(highestFeet - lowestFeet, 0.08f) << "the winners do not leave the ground";
}

TEST_F(StickFigureTest, LimbsStandClearOfTheBodyAndOfEachOther) {
    // Standing, running and fighting: the arms hang outside the body and the legs apart, so a
    // small figure on a phone still shows four limbs.
    for (const char* parameter : {static_cast<const char*>(nullptr), "isRunning", "isFighting"}) {
        std::string what = parameter ? parameter : "idle";
        FigurePose pose = PoseStickFigure(FigureWith(parameter), 0.0, 0.0f, false);
        // Half the body's width is also its side's distance from x = 0, the middle line that the
        // arms are measured from.
        float bodyHalf = pose.parts[kBody].size.x / 2.0f;
        for (Part arm : {kLeftArm, kRightArm}) {
            float inner = 1e9f;
            // The absolute value makes the corner nearest the middle line the inner edge for
            // either arm, so one check serves both sides.
            ForEachCorner(pose.parts[arm],
                          [&](Vec3 p) { inner = std::min(inner, std::fabs(p.x)); });
            EXPECT_GT(inner, bodyHalf) << what << ": an arm runs into the body";
        }
        // The left leg is on the negative side, so its inner edge is its greatest x and the right
        // leg's is its least. Their difference is the gap, which turns negative if the legs cross.
        float leftInner = -1e9f;
        ForEachCorner(pose.parts[kLeftLeg], [&](Vec3 p) { leftInner = std::max(leftInner, p.x); });
        float rightInner = 1e9f;
        ForEachCorner(pose.parts[kRightLeg],
                      [&](Vec3 p) { rightInner = std::min(rightInner, p.x); });
        EXPECT_GT(rightInner - leftInner, 0.02f) << what << ": the legs run together";
        for (Part limb : {kLeftArm, kRightArm, kLeftLeg, kRightLeg}) {
            EXPECT_EQ(pose.parts[limb].tone, PartTone::Limb) << what;
            EXPECT_GE(pose.parts[limb].size.x, 0.12f) << what << ": too thin to read";
        }
    }
}

TEST_F(StickFigureTest, AHelmetChangesTheOutlineAboveTheHeadAndNothingElse) {
    for (const char* parameter : {static_cast<const char*>(nullptr), "isRunning", "isWon"}) {
        const Animator* animator = FigureWith(parameter);
        // Same animator and same time, so the helmet flag is the only difference between the two
        // poses.
        FigurePose bare = PoseStickFigure(animator, 0.3, 0.0f, false);
        FigurePose helmeted = PoseStickFigure(animator, 0.3, 0.0f, true);
        ASSERT_GT(helmeted.count, bare.count);
        // The helmet's parts come after the figure's own, so equal indices mean the same part in
        // both poses.
        for (size_t i = 0; i < bare.count; ++i) {
            EXPECT_NE(bare.parts[i].tone, PartTone::Helmet);
            EXPECT_NEAR(Length(helmeted.parts[i].centre - bare.parts[i].centre), 0.0f, 1e-6f);
        }
        float headTop = Highest(bare.parts[kHead]);
        // Starting from the head's top makes the difference below the height that the helmet adds,
        // and 0 if it adds none.
        float helmetTop = headTop;
        float widest = 0.0f;
        for (size_t i = bare.count; i < helmeted.count; ++i) {
            EXPECT_EQ(helmeted.parts[i].tone, PartTone::Helmet);
            helmetTop = std::max(helmetTop, Highest(helmeted.parts[i]));
            widest = std::max(widest, helmeted.parts[i].size.x);
        }
        // Seen from behind and above, the camera's view, it shows as a wider cap and a spike.
        EXPECT_GT(helmetTop - headTop, 0.12f);
        EXPECT_GT(widest, bare.parts[kHead].size.x);
    }
}

}  // namespace
}  // namespace hop
