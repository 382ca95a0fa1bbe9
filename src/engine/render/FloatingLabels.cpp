/*
 * Turns world points into pixel positions and lays label cards there. Begin stores the view and
 * size and forgets earlier cards, so it must run before that drawing's Place calls. Place projects
 * the point, keeps the card within the margins, then moves it past cards already recorded, so call
 * order decides which label gives way.
 */
#include "engine/render/FloatingLabels.h"

#include <algorithm>

#include "engine/ui/Text.h"

namespace hop {

namespace {

/// Room left between a label and a floating label it was moved clear of, in letter heights.
constexpr float kGapShare = 0.15f;

bool Overlap(const PixelBox& a, const PixelBox& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

void FloatingLabels::Begin(const Mat4& viewProjection, float width, float height) {
    viewProjection_ = viewProjection;
    width_ = width;
    height_ = height;
    count_ = 0;
}

bool FloatingLabels::Project(Vec3 point, float& x, float& y) const {
    const float* m = viewProjection_.m;
    float clip[4];
    for (int row = 0; row < 4; ++row) {
        clip[row] = m[row] * point.x + m[4 + row] * point.y + m[8 + row] * point.z + m[12 + row];
    }
    // A w near zero would blow up the division, and a negative one would mirror a point behind the
    // eye onto the screen.
    if (clip[3] <= 1e-4f) {
        return false;
    }
    x = (clip[0] / clip[3] * 0.5f + 0.5f) * width_;
    // Pixel rows grow downward, hence the flip: y/w of 1 lands on row 0, -1 on height_.
    y = (0.5f - clip[1] / clip[3] * 0.5f) * height_;
    return true;
}

bool FloatingLabels::Place(const Text& label, TextLayout& layout) {
    float x = 0.0f;
    float y = 0.0f;
    if (!Project(label.FloatPoint(), x, y)) {
        return false;
    }
    layout = TextLayout::At(label, width_, height_, x, y);
    // The card's bottom edge on the point: the label stands above it.
    layout = layout.Moved(0.0f, y - layout.card.bottom);
    float marginX = width_ * kEdgeMargin;
    float top = std::max(height_ * kEdgeMargin, label.FloatHighest() * height_);
    float bottom = height_ * (1.0f - kEdgeMargin);
    auto keepInside = [&](TextLayout& box) {
        float dx = std::max(0.0f, marginX - box.card.left) -
                   std::max(0.0f, box.card.right - (width_ - marginX));
        float dy = std::max(0.0f, top - box.card.top) - std::max(0.0f, box.card.bottom - bottom);
        box = box.Moved(dx, dy);
    };
    keepInside(layout);
    float gap = layout.height * kGapShare;
    for (size_t i = 0; i < count_; ++i) {
        const PixelBox& other = placed_[i];
        if (!Overlap(layout.card, other)) {
            continue;
        }
        // Above the other one, or below it where there is no room above.
        TextLayout above = layout.Moved(0.0f, other.top - gap - layout.card.bottom);
        // With other spanning 100 to 140, a gap of 6 and a card 40 tall, above spans 54 to 94; if
        // top is 60 the card goes below instead, starting at 146.
        layout = above.card.top >= top ? above
                                       : layout.Moved(0.0f, other.bottom + gap - layout.card.top);
        keepInside(layout);
    }
    if (count_ < kMostKept) {
        placed_[count_++] = layout.card;
    }
    return true;
}

}  // namespace hop
