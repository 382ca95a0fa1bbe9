#pragma once

#include <string_view>

namespace hop {

class Text;

/// A box on the screen in pixels.
struct PixelBox {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

/// Where a label lands on a screen of a given size, from the baked font's metrics.
struct TextLayout {
    /// Letter height in pixels.
    float height = 0.0f;
    /// The letters' extent: from the pen's start to its end across, one letter height down.
    PixelBox letters;
    /// The card behind the letters (drawn when the label has a back colour).
    PixelBox card;

    /// Lays label out on a width x height screen. Letters follow the height of a 9:16 screen and
    /// shrink on a narrower one, so labels stay inside boxes laid out by width.
    static TextLayout Of(const Text& label, float width, float height);
    /// Lays label out as Of does, with its anchor at x and its centre at y (pixels).
    static TextLayout At(const Text& label, float width, float height, float x, float y);
    /// The same layout moved by dx, dy pixels.
    TextLayout Moved(float dx, float dy) const;
    /// Width in pixels of text written with letters height pixels tall.
    static float Width(std::string_view text, float height);
};

}  // namespace hop
