/*
 * Checks where labels that float over world points end up on the screen. Begin takes the view
 * matrix and the screen size in pixels, then each Place projects one label's point and fills in
 * its layout, or returns false if the point cannot be shown. Labels placed after the same Begin
 * keep clear of those placed before, so each case starts with a fresh FloatingLabels.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/FloatingLabels.h"
#include "engine/ui/Text.h"

namespace hop {
namespace {

/// Clip space is the world: a point's x and y are where it is seen, -1 to 1 across the screen.
const Mat4 kFlat;

struct Screen {
    float width, height;
};
constexpr Screen kScreens[] = {{390, 844}, {540, 960}};

// The last argument is the share of the screen height kept free at the top: 0.11 on a screen 844
// high keeps the card's top at 92.84 pixels or lower.
void MakeBadge(Text& label, const char* digits, Vec3 point, float highest = 0.0f) {
    label.text = digits;
    label.fontSize = 0.036f;
    label.anchor = 0.5f;
    label.backColor = {0.1f, 0.2f, 0.4f, 1.0f};
    label.FloatAbove(point, highest);
}

// The margin is a share of each side, so 0.1 on a width of 390 allows 39 to 351. The 0.01 pixel of
// slack absorbs float rounding.
bool Inside(const PixelBox& box, Screen screen, float margin) {
    return box.left >= screen.width * margin - 0.01f &&
           box.right <= screen.width * (1 - margin) + 0.01f &&
           box.top >= screen.height * margin - 0.01f &&
           box.bottom <= screen.height * (1 - margin) + 0.01f;
}

// Pixel y grows downwards. The comparisons are strict, so cards that merely touch do not overlap.
bool Overlap(const PixelBox& a, const PixelBox& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(FloatingLabelsTest, ALabelStandsCentredOnItsPointAndInsideTheScreenNearAnEdge) {
    // The last two points lie outside the screen, and their labels must still be brought inside.
    const Vec3 points[] = {{0, 0, 0},     {-1, 0, 0},    {1, 0.3f, 0}, {0, 1, 0},
                           {0.2f, -1, 0}, {-1.4f, 2, 0}, {3, -3, 0}};
    for (Screen screen : kScreens) {
        for (Vec3 point : points) {
            FloatingLabels labels;
            labels.Begin(kFlat, screen.width, screen.height);
            Text label;
            MakeBadge(label, "400", point);
            TextLayout layout;
            ASSERT_TRUE(labels.Place(label, layout));
            std::string where = std::to_string(point.x) + ", " + std::to_string(point.y) + " on " +
                                std::to_string(static_cast<int>(screen.width));
            EXPECT_TRUE(Inside(layout.card, screen, FloatingLabels::kEdgeMargin)) << where;
            // Only the middle point is checked for an exact place, since labels near an edge may
            // be shifted. On 390 by 844 the card's bottom is at 422 and its centre at 195.
            if (point.x == 0 && point.y == 0) {
                EXPECT_FLOAT_EQ(layout.card.bottom, screen.height / 2) << "stands on its point";
                EXPECT_NEAR((layout.card.left + layout.card.right) / 2, screen.width / 2, 0.01f);
            }
            EXPECT_GT(layout.height, screen.height * 0.025f) << where << ": too small to read";
        }
    }
}

TEST(FloatingLabelsTest, ALabelStaysBelowTheRoomKeptForTheHud) {
    for (Screen screen : kScreens) {
        FloatingLabels labels;
        labels.Begin(kFlat, screen.width, screen.height);
        Text label;
        // A y of 0.95 is 21.1 pixels below the top of a screen 844 high, well inside the reserved
        // strip, so the card has to move down.
        MakeBadge(label, "25", {0, 0.95f, 0}, 0.11f);
        TextLayout layout;
        ASSERT_TRUE(labels.Place(label, layout));
        EXPECT_GE(layout.card.top, screen.height * 0.11f - 0.01f);
    }
}

TEST(FloatingLabelsTest, TwoLabelsOnOnePointDoNotHideEachOther) {
    // Open space, the reserved strip at the top and a bottom corner: in the last two the second
    // card has fewer ways to give way.
    const Vec3 points[] = {{0, 0, 0}, {0, 0.9f, 0}, {0.98f, -0.98f, 0}};
    for (Screen screen : kScreens) {
        for (Vec3 point : points) {
            FloatingLabels labels;
            labels.Begin(kFlat, screen.width, screen.height);
            Text ours;
            Text theirs;
            MakeBadge(ours, "400", point, 0.11f);
            // On 390 by 844 the offset is about 2 pixels across and 4 up, far too little to part
            // the cards by itself.
            MakeBadge(theirs, "399", point + Vec3{0.01f, 0.01f, 0}, 0.11f);
            TextLayout first;
            TextLayout second;
            ASSERT_TRUE(labels.Place(ours, first));
            ASSERT_TRUE(labels.Place(theirs, second));
            EXPECT_FALSE(Overlap(first.card, second.card)) << point.y;
            EXPECT_TRUE(Inside(second.card, screen, FloatingLabels::kEdgeMargin)) << point.y;
            EXPECT_GE(second.card.top, screen.height * 0.11f - 0.01f) << point.y;
        }
    }
}

TEST(FloatingLabelsTest, APointBehindTheEyeIsNotPlaced) {
    // A real perspective is needed here, since the flat matrix has no eye for a point to be
    // behind. The eye at (0, 10, -10) looks down and forwards to the origin, and (0, 20, -30) lies
    // the opposite way.
    Mat4 view = Mat4::Perspective(60.0f, 390.0f / 844.0f, 0.3f, 500.0f) *
                Mat4::LookAt({0, 10, -10}, {0, 0, 0});
    FloatingLabels labels;
    labels.Begin(view, 390, 844);
    TextLayout layout;
    Text seen;
    Text behind;
    MakeBadge(seen, "3", {0, 0, 0});
    MakeBadge(behind, "3", {0, 20, -30});
    EXPECT_TRUE(labels.Place(seen, layout));
    EXPECT_FALSE(labels.Place(behind, layout));
}

}  // namespace
}  // namespace hop
