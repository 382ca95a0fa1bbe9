#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include "game/GameHarness.h"
#include "game/flow/LevelCreator.h"

namespace hop::test {
namespace {

using Rgb = std::array<double, 3>;
using Lab = std::array<double, 3>;

double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double ToSrgb(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

/// Deuteranopia (severity 1) as Machado, Oliveira and Fernandes (2009) model it, on linear RGB.
Rgb Deuteranope(const Rgb& c) {
    constexpr double m[3][3] = {{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}};
    Rgb seen{};
    for (int i = 0; i < 3; ++i) {
        double sum = 0.0;
        for (int j = 0; j < 3; ++j) {
            sum += m[i][j] * ToLinear(c[j]);
        }
        seen[i] = ToSrgb(sum);
    }
    return seen;
}

Lab ToLab(const Rgb& c) {
    double r = ToLinear(c[0]), g = ToLinear(c[1]), b = ToLinear(c[2]);
    double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double Degrees(double radians) {
    double d = radians * 180.0 / std::numbers::pi;
    return d < 0.0 ? d + 360.0 : d;
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

/// CIEDE2000 colour difference (Sharma, Wu and Dalal's formulation).
double DeltaE2000(const Rgb& first, const Rgb& second) {
    Lab p = ToLab(first), q = ToLab(second);
    double cBar = (std::hypot(p[1], p[2]) + std::hypot(q[1], q[2])) / 2.0;
    double g = 0.5 * (1.0 - std::sqrt(std::pow(cBar, 7) / (std::pow(cBar, 7) + std::pow(25, 7))));
    double a1 = (1.0 + g) * p[1], a2 = (1.0 + g) * q[1];
    double c1 = std::hypot(a1, p[2]), c2 = std::hypot(a2, q[2]);
    double h1 = Degrees(std::atan2(p[2], a1)), h2 = Degrees(std::atan2(q[2], a2));
    double dh = c1 * c2 == 0.0 ? 0.0 : h2 - h1;
    dh += dh > 180.0 ? -360.0 : dh < -180.0 ? 360.0 : 0.0;
    double dL = q[0] - p[0], dC = c2 - c1;
    double dH = 2.0 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2.0));
    double lBar = (p[0] + q[0]) / 2.0, cBarPrime = (c1 + c2) / 2.0;
    double hBar = h1 + h2;
    if (c1 * c2 != 0.0) {
        hBar = std::fabs(h1 - h2) <= 180.0 ? hBar / 2.0
               : hBar < 360.0              ? (hBar + 360.0) / 2.0
                                           : (hBar - 360.0) / 2.0;
    }
    double t = 1.0 - 0.17 * std::cos(Radians(hBar - 30.0)) + 0.24 * std::cos(Radians(2.0 * hBar)) +
               0.32 * std::cos(Radians(3.0 * hBar + 6.0)) -
               0.20 * std::cos(Radians(4.0 * hBar - 63.0));
    double theta = 30.0 * std::exp(-std::pow((hBar - 275.0) / 25.0, 2));
    double rc =
        2.0 * std::sqrt(std::pow(cBarPrime, 7) / (std::pow(cBarPrime, 7) + std::pow(25, 7)));
    double sl = 1.0 + 0.015 * std::pow(lBar - 50.0, 2) / std::sqrt(20.0 + std::pow(lBar - 50.0, 2));
    double sc = 1.0 + 0.045 * cBarPrime;
    double sh = 1.0 + 0.015 * cBarPrime * t;
    double rt = -std::sin(Radians(2.0 * theta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

Rgb Of(const Material& material) {
    return {material.color.r, material.color.g, material.color.b};
}

// The renderer lights a figure's sides at about 0.6 of its top, which moves one material by up
// to 25 in CIEDE2000. The two sides must stay further apart than that, with 10 to spare, for
// every player and for a deuteranope; a side must still stand out from the ground it fights on.
constexpr double kSidesApart = 35.0;
constexpr double kApartFromGround = 20.0;

TEST(ThemeColoursTest, TheSidesStayApartInEveryThemeAlsoForADeuteranope) {
    std::ifstream in(std::string(HOPSTACK_SOURCE_DIR) + "/assets/scene.json");
    std::stringstream text;
    text << in.rdbuf();
    GameHarness game(text.str());
    ASSERT_TRUE(game.Loaded());
    const LevelCreator* creator = game.GetScene().FindObjectOfType<LevelCreator>();
    ASSERT_NE(creator, nullptr);
    ASSERT_GE(creator->playerMats.size(), 4u);
    ASSERT_GE(creator->enemyMats.size(), 3u);
    ASSERT_GE(creator->stackMats.size(), 3u);
    const Material& plain = creator->playerMats[3];
    for (size_t theme = 0; theme < 3; ++theme) {
        const Material& player = creator->playerMats[theme];
        const Material& enemy = creator->enemyMats[theme];
        const Material& ground = creator->stackMats[theme];
        for (bool deuteranope : {false, true}) {
            auto seen = [&](const Material& m) { return deuteranope ? Deuteranope(Of(m)) : Of(m); };
            SCOPED_TRACE("theme " + std::to_string(theme) + (deuteranope ? " deuteranope" : ""));
            EXPECT_GE(DeltaE2000(seen(player), seen(enemy)), kSidesApart) << player.name;
            EXPECT_GE(DeltaE2000(seen(plain), seen(enemy)), kSidesApart) << plain.name;
            EXPECT_GE(DeltaE2000(seen(player), seen(ground)), kApartFromGround) << player.name;
            EXPECT_GE(DeltaE2000(seen(enemy), seen(ground)), kApartFromGround) << enemy.name;
        }
    }
}

// The check above is only as good as its formula: the same colour is no difference, black to
// white is the whole lightness scale, and the deuteranope's red and olive come closer.
TEST(ThemeColoursTest, TheColourDifferenceIsZeroForOneColourAndLargeForBlackAndWhite) {
    EXPECT_NEAR(DeltaE2000({0.3, 0.5, 0.7}, {0.3, 0.5, 0.7}), 0.0, 1e-9);
    EXPECT_NEAR(DeltaE2000({0.0, 0.0, 0.0}, {1.0, 1.0, 1.0}), 100.0, 0.5);
    // A deuteranope cannot tell this red from this olive apart as others do.
    EXPECT_LT(DeltaE2000(Deuteranope({0.8, 0.3, 0.2}), Deuteranope({0.55, 0.45, 0.2})),
              DeltaE2000({0.8, 0.3, 0.2}, {0.55, 0.45, 0.2}));
}

}  // namespace
}  // namespace hop::test
