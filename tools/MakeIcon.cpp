// Draws the game's icon as a PNG of any size: a tower of blocks in the stacking colours with the
// top block sliding off true and a stick figure riding it, on the game's sky, in a rounded
// square. It needs nothing but the C++ library and stb, so the desktop and the web build both
// run it on the build machine and ship the same picture.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

struct Rgb {
    float r, g, b;
};

struct Point {
    float x, y;
};

// The game's own colours: its sky, the stacking blocks and the player's army.
constexpr Rgb kSkyTop{0.38f, 0.62f, 0.95f};
constexpr Rgb kSkyBottom{0.93f, 0.88f, 0.80f};
constexpr std::array<Rgb, 3> kBlockColors{
    {{0.93f, 0.78f, 0.45f}, {0.45f, 0.85f, 0.70f}, {0.95f, 0.55f, 0.62f}}};
constexpr Rgb kFigure{0.2f, 0.45f, 0.95f};

constexpr int kSamplesAcross = 4;  // 16 samples a pixel smooth the edges
constexpr float kCornerRadius = 0.2f;
constexpr int kBlockCount = 4;
constexpr float kBlockHeight = 0.3f;
constexpr float kTopBlockShift = 0.3f;  // the block being placed overhangs the tower
constexpr float kScale = 0.255f;        // one block's side, in icon widths
constexpr float kCos30 = 0.8660254f;
constexpr int kSmallest = 16;
constexpr int kLargest = 4096;

Rgb Scaled(Rgb c, float f) {
    return {c.r * f, c.g * f, c.b * f};
}

/// Where a point of the block world (y up, blocks one unit square) lands on the icon, whose
/// corners are (0, 0) and (1, 1): an isometric view from the front corner.
Point Project(float x, float y, float z) {
    constexpr float kCentreX = 0.5f;
    constexpr float kBaseY = 0.58f;
    return {kCentreX + (x - z) * kCos30 * kScale, kBaseY + ((x + z) * 0.5f - y) * kScale};
}

/// A filled shape of one colour, tested at a sample point.
struct Shape {
    enum class Kind { Quad, Disc, Stroke } kind;
    std::array<Point, 4> points;
    float radius;
    Rgb color;

    bool Covers(Point p) const {
        switch (kind) {
            case Kind::Quad: {
                // Convex and wound one way: inside is on the same side of every edge.
                bool anyNegative = false;
                bool anyPositive = false;
                for (size_t i = 0; i < points.size(); ++i) {
                    Point a = points[i];
                    Point b = points[(i + 1) % points.size()];
                    float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                    anyNegative = anyNegative || side < 0.0f;
                    anyPositive = anyPositive || side > 0.0f;
                }
                return !(anyNegative && anyPositive);
            }
            case Kind::Disc:
                return std::hypot(p.x - points[0].x, p.y - points[0].y) <= radius;
            case Kind::Stroke: {
                Point a = points[0];
                Point b = points[1];
                float dx = b.x - a.x;
                float dy = b.y - a.y;
                float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy),
                                     0.0f, 1.0f);
                return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)) <= radius;
            }
        }
        return false;
    }
};

Shape Quad(Point a, Point b, Point c, Point d, Rgb color) {
    return {Shape::Kind::Quad, {a, b, c, d}, 0.0f, color};
}

Shape Disc(Point centre, float radius, Rgb color) {
    return {Shape::Kind::Disc, {centre, centre, centre, centre}, radius, color};
}

Shape Stroke(Point from, Point to, float width, Rgb color) {
    return {Shape::Kind::Stroke, {from, to, to, to}, width * 0.5f, color};
}

/// The three faces seen of a one-unit block from x0 along x, its base at height y: the top, the
/// face towards the viewer's left and the one towards the right, lit from above and the left.
void AddBlock(std::vector<Shape>& shapes, float x0, float y, Rgb color) {
    float x1 = x0 + 1.0f;
    float top = y + kBlockHeight;
    shapes.push_back(Quad(Project(x0, y, 1.0f), Project(x1, y, 1.0f), Project(x1, top, 1.0f),
                          Project(x0, top, 1.0f), Scaled(color, 0.82f)));
    shapes.push_back(Quad(Project(x1, y, 0.0f), Project(x1, y, 1.0f), Project(x1, top, 1.0f),
                          Project(x1, top, 0.0f), Scaled(color, 0.64f)));
    shapes.push_back(Quad(Project(x0, top, 0.0f), Project(x1, top, 0.0f), Project(x1, top, 1.0f),
                          Project(x0, top, 1.0f), color));
}

/// A stick figure standing with its feet at the point given, in icon units.
void AddFigure(std::vector<Shape>& shapes, Point feet) {
    constexpr float kLimb = 0.028f;
    Point hip{feet.x, feet.y - 0.08f};
    Point neck{feet.x, feet.y - 0.16f};
    shapes.push_back(Stroke({feet.x - 0.035f, feet.y}, hip, kLimb, kFigure));
    shapes.push_back(Stroke({feet.x + 0.035f, feet.y}, hip, kLimb, kFigure));
    shapes.push_back(Stroke(hip, neck, kLimb, kFigure));
    shapes.push_back(
        Stroke({feet.x - 0.05f, feet.y - 0.1f}, {neck.x, neck.y + 0.01f}, kLimb, kFigure));
    shapes.push_back(
        Stroke({feet.x + 0.05f, feet.y - 0.1f}, {neck.x, neck.y + 0.01f}, kLimb, kFigure));
    shapes.push_back(Disc({feet.x, feet.y - 0.2f}, 0.04f, kFigure));
}

std::vector<Shape> IconShapes() {
    std::vector<Shape> shapes;
    // Centred on the icon, the overhang included.
    float start = -kTopBlockShift * 0.5f;
    for (int i = 0; i < kBlockCount; ++i) {
        float shift = i + 1 == kBlockCount ? kTopBlockShift : 0.0f;
        AddBlock(shapes, start + shift, static_cast<float>(i) * kBlockHeight,
                 kBlockColors[static_cast<size_t>(i) % kBlockColors.size()]);
    }
    float top = kBlockCount * kBlockHeight;
    AddFigure(shapes, Project(start + kTopBlockShift + 0.5f, top, 0.5f));
    return shapes;
}

/// Whether p lies inside the icon's rounded square.
bool InsideRoundedSquare(Point p) {
    float cx = std::clamp(p.x, kCornerRadius, 1.0f - kCornerRadius);
    float cy = std::clamp(p.y, kCornerRadius, 1.0f - kCornerRadius);
    return std::hypot(p.x - cx, p.y - cy) <= kCornerRadius;
}

Rgb ColorAt(const std::vector<Shape>& shapes, Point p) {
    for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape) {
        if (shape->Covers(p)) {
            return shape->color;
        }
    }
    return {kSkyTop.r + (kSkyBottom.r - kSkyTop.r) * p.y,
            kSkyTop.g + (kSkyBottom.g - kSkyTop.g) * p.y,
            kSkyTop.b + (kSkyBottom.b - kSkyTop.b) * p.y};
}

unsigned char Byte(float value) {
    return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

std::vector<unsigned char> Draw(int size) {
    std::vector<Shape> shapes = IconShapes();
    std::vector<unsigned char> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    float samples = kSamplesAcross * kSamplesAcross;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            float r = 0.0f, g = 0.0f, b = 0.0f, covered = 0.0f;
            for (int sy = 0; sy < kSamplesAcross; ++sy) {
                for (int sx = 0; sx < kSamplesAcross; ++sx) {
                    Point p{(column + (sx + 0.5f) / kSamplesAcross) / size,
                            (row + (sy + 0.5f) / kSamplesAcross) / size};
                    if (!InsideRoundedSquare(p)) {
                        continue;
                    }
                    Rgb c = ColorAt(shapes, p);
                    r += c.r, g += c.g, b += c.b, covered += 1.0f;
                }
            }
            unsigned char* pixel = &pixels[(static_cast<size_t>(row) * static_cast<size_t>(size) +
                                            static_cast<size_t>(column)) *
                                           4];
            if (covered > 0.0f) {
                pixel[0] = Byte(r / covered);
                pixel[1] = Byte(g / covered);
                pixel[2] = Byte(b / covered);
            }
            pixel[3] = Byte(covered / samples);
        }
    }
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    int size = 0;
    if (argc == 3) {
        const char* end = argv[2] + std::strlen(argv[2]);
        auto [next, fault] = std::from_chars(argv[2], end, size);
        if (fault != std::errc{} || next != end) {
            size = 0;
        }
    }
    if (size < kSmallest || size > kLargest) {
        std::fprintf(stderr, "usage: MakeIcon OUT.png SIZE (SIZE in pixels, %d to %d)\n", kSmallest,
                     kLargest);
        return 2;
    }
    std::vector<unsigned char> pixels = Draw(size);
    if (!stbi_write_png(argv[1], size, size, 4, pixels.data(), size * 4)) {
        std::fprintf(stderr, "%s: cannot write the icon\n", argv[1]);
        return 1;
    }
    return 0;
}
