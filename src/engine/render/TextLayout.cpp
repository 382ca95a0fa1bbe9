/*
 * Turns a label's screen shares into pixel boxes. Of converts the label's own place to pixels and
 * hands it to At, which sizes the letters, measures them with Width and grows the card outward
 * from their box.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/FontAtlas.h"
#include "engine/ui/Text.h"

namespace hop {

namespace {

/// The card's margin around the letters, as shares of the letter height.
constexpr float kCardPadX = 0.4f;
constexpr float kCardPadY = 0.2f;

}  // namespace

float TextLayout::Width(std::string_view text, float height) {
    float scale = height / font::kPixelHeight;
    float width = 0.0f;
    for (char ch : text) {
        // The cast keeps bytes above 127 from going negative where char is signed. Characters
        // outside the font add no width, matching UiRenderer::AddText, which skips them without
        // moving its pen.
        int index = static_cast<unsigned char>(ch) - font::kFirstChar;
        if (index >= 0 && index < font::kCharCount) {
            width += font::kGlyphs[index].advance * scale;
        }
    }
    return width;
}

TextLayout TextLayout::Of(const Text& label, float width, float height) {
    return At(label, width, height, label.x * width, label.y * height);
}

TextLayout TextLayout::At(const Text& label, float width, float height, float x, float y) {
    TextLayout layout;
    // On a 900 x 1920 screen the limit is 1600, so a fontSize of 0.05 gives 80 pixels, not 96.
    layout.height = label.fontSize * std::min(height, width * 16.0f / 9.0f);
    float across = Width(label.Shown(), layout.height);
    // An anchor of 0 starts the letters at x, 0.5 centres them and 1 ends them there.
    float left = x - label.anchor * across;
    layout.letters = {left, y - layout.height / 2.0f, left + across, y + layout.height / 2.0f};
    float padX = layout.height * kCardPadX;
    float padY = layout.height * kCardPadY;
    layout.card = {layout.letters.left - padX, layout.letters.top - padY,
                   layout.letters.right + padX, layout.letters.bottom + padY};
    return layout;
}

TextLayout TextLayout::Moved(float dx, float dy) const {
    TextLayout moved = *this;
    for (PixelBox* box : {&moved.letters, &moved.card}) {
        box->left += dx;
        box->right += dx;
        box->top += dy;
        box->bottom += dy;
    }
    return moved;
}
}  // namespace hop
