/*
 * Checks the look of the shipped scene, assets/scene.json, instead of the small test scene. The
 * layout tests write the widest numbers into the labels, then compare the pixel boxes from
 * TextLayout with the boxes of what the labels stand on, at several screen sizes. The contrast
 * test takes the same backings, blends their colours over the colours found in the scene text and
 * measures how well each label reads. BackingOf and LabelsOf serve both kinds of check, so a
 * change in what counts as a backing moves the results of both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "game/GameHarness.h"
#include "game/presentation/PresentationScene.h"
#include "game/presentation/UIManager.h"

namespace hop::test {
namespace {

using nlohmann::ordered_json;

// HOPSTACK_SOURCE_DIR has to be defined by the build as a string literal. A file that cannot be
// opened gives an empty string here, and the failure shows later, in the test that uses the text.
std::string GameSceneText() {
    std::ifstream in(std::string(HOPSTACK_SOURCE_DIR) + "/assets/scene.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Phone screens from the narrowest the game is laid out for to a tablet's.
struct ScreenSize {
    float width, height;
};
constexpr ScreenSize kScreens[] = {{540, 960}, {390, 844}, {360, 640}, {1080, 1920}, {768, 1024}};

/// What a label stands on: its own card, or the topmost panel or button of its object or of the
/// nearest ancestor that has one.
struct Backing {
    bool found = false;
    PixelBox box;
    Color color{0.0f, 0.0f, 0.0f, 0.0f};
    std::string owner;
};

// Looks for the card first, since it belongs to the label itself, and then climbs from the label's
// object to the root. Returns with found false and an empty box when nothing visible turns up.
Backing BackingOf(const Text& label, ScreenSize screen) {
    Backing backing;
    if (label.backColor.a > 0.0f) {
        return {true, TextLayout::Of(label, screen.width, screen.height).card, label.backColor,
                label.Object().Path() + " (its card)"};
    }
    for (const SceneObject* object = &label.Object(); object; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            float x = 0, y = 0, w = 0, h = 0;
            Color color;
            if (const auto* panel = dynamic_cast<const Panel*>(component.get())) {
                // A diamond shape is an icon and not a surface for text, so a label below one in
                // the tree is measured against something further up.
                if (panel->diamond) {
                    continue;
                }
                x = panel->x, y = panel->y, w = panel->width, h = panel->height;
                color = panel->color;
            } else if (const auto* button = dynamic_cast<const Button*>(component.get())) {
                x = button->x, y = button->y, w = button->width, h = button->height;
                color = button->color;
            } else {
                continue;
            }
            if (color.a <= 0.0f) {
                continue;  // draws nothing: the label stands on what is beneath
            }
            // Positions and sizes are fractions of the screen: x 0.8 with width 0.2 on a 540 wide
            // screen gives left 432 and right 540. A later component of the same object overwrites
            // an earlier one, which is how the topmost wins.
            backing = {true,
                       {x * screen.width, y * screen.height, (x + w) * screen.width,
                        (y + h) * screen.height},
                       color,
                       object->Path()};
        }
        // Tested after the object's components have been gone through, not inside that loop;
        // stopping at the first match would return the lowest one.
        if (backing.found) {
            return backing;
        }
    }
    return backing;
}

std::vector<Text*> LabelsOf(Scene& scene) {
    std::vector<Text*> labels;
    for (ComponentId id : scene.ComponentsOfType(TypeIdOf<Text>())) {
        auto* label = static_cast<Text*>(scene.Get(id));
        // Templates are left out, and the path prefix keeps the check to text on the canvas.
        if (label && !label->Object().IsTemplate() && label->Object().Path().find("/Canvas") == 0) {
            labels.push_back(label);
        }
    }
    return labels;
}

// Touching edges count as inside. Pixel rows grow downward, so top is the smaller number.
bool Inside(const PixelBox& inner, const PixelBox& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

/// The widest texts the game writes into its labels at run time.
void WriteWidestNumbers(GameHarness& game) {
    // The pointer is used unchecked, so callers assert that the scene loaded before they come
    // here. The total is the largest 32-bit signed value, which no int32_t count can exceed in
    // digits.
    auto* ui = game.Find<UIManager>();
    ui->ShowCurrentLevelNumber(999);
    ui->ShowTotalDiamondCount(2147483647);  // ten digits
}

// Checks two nestings, letters inside the backing and the backing inside the screen, which
// together keep the letters on the screen as well.
TEST(ScreenLookTest, EveryLabelFitsItsCardButtonOrPanelOnEveryScreenSize) {
    GameHarness game(GameSceneText());
    ASSERT_TRUE(game.Loaded());
    WriteWidestNumbers(game);
    std::vector<Text*> labels = LabelsOf(game.GetScene());
    // Without this floor, a scene whose labels were not found would pass with an empty loop.
    ASSERT_GT(labels.size(), 10u);
    for (ScreenSize screen : kScreens) {
        PixelBox whole{0, 0, screen.width, screen.height};
        for (const Text* label : labels) {
            TextLayout layout = TextLayout::Of(*label, screen.width, screen.height);
            Backing backing = BackingOf(*label, screen);
            std::string where = label->Object().Path() + " \"" + label->text + "\" at " +
                                std::to_string(static_cast<int>(screen.width)) + " wide";
            // Stops the test here, because the box of a backing that was not found is meaningless
            // in the comparisons below.
            ASSERT_TRUE(backing.found) << where << " stands on nothing";
            EXPECT_TRUE(Inside(layout.letters, backing.box))
                << where << " overflows " << backing.owner;
            EXPECT_TRUE(Inside(backing.box, whole)) << where << ": its backing leaves the screen";
        }
    }
}

// The total has to grow to the left: its right edge stays put beside the icon while ten digits
// still clear the level label on the other side.
TEST(ScreenLookTest, TheDiamondTotalKeepsItsRightEdgeAndIconAsItGrows) {
    GameHarness game(GameSceneText());
    ASSERT_TRUE(game.Loaded());
    WriteWidestNumbers(game);
    Scene& scene = game.GetScene();
    const Text* total =
        ObjectAt(scene, "Canvas/GameScreen/DiamondObject/DiamondCounter/DiamondText")
            ->GetComponent<Text>();
    const Panel* icon =
        ObjectAt(scene, "Canvas/GameScreen/DiamondObject/DiamondCounter")->GetComponent<Panel>();
    const Text* level = ObjectAt(scene, "Canvas/GameScreen/LevelText")->GetComponent<Text>();
    ASSERT_TRUE(total && icon && level);
    ASSERT_EQ(total->text, "2147483647");
    EXPECT_TRUE(icon->diamond);
    for (ScreenSize screen : kScreens) {
        PixelBox card = TextLayout::Of(*total, screen.width, screen.height).card;
        PixelBox levelCard = TextLayout::Of(*level, screen.width, screen.height).card;
        float iconLeft = icon->x * screen.width;
        EXPECT_LT(card.right, iconLeft) << screen.width;
        // Keeps the icon at least two percent of the width away from the right edge; on a 540 wide
        // screen it must end by 529.2.
        EXPECT_LE((icon->x + icon->width) * screen.width, screen.width * 0.98f) << screen.width;
        EXPECT_GT(card.left, levelCard.right)
            << "ten digits run into \"Level 999\" at " << screen.width;
        // A loose label that copies just the fields placing the total. One digit and ten digits
        // can share a right edge only when the anchor is on the right; a left or centred anchor
        // would move it with the length.
        Text one;
        one.text = "7";
        one.fontSize = total->fontSize, one.x = total->x, one.y = total->y;
        one.anchor = total->anchor;
        EXPECT_FLOAT_EQ(TextLayout::Of(one, screen.width, screen.height).letters.right,
                        TextLayout::Of(*total, screen.width, screen.height).letters.right)
            << "the total is anchored on its right";
    }
}

// Turns a gamma-encoded sRGB channel into linear light, so that luminance can be a weighted sum.
// The curve is far from straight: 0.5 becomes about 0.214.
double Linear(float channel) {
    double c = std::clamp(static_cast<double>(channel), 0.0, 1.0);
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so white gives 1 and black gives 0.
double Luminance(Color c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

// The order of the arguments does not matter, because the brighter colour always goes on top of
// the fraction. Equal colours give 1, and white against black gives 1.05 / 0.05 = 21.
double Contrast(Color a, Color b) {
    double la = Luminance(a);
    double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Blends top over an opaque colour by top's alpha. Black at alpha 0.5 over white gives a 0.5 grey,
// while an opaque top hides what is under it.
Color Over(Color top, Color under) {
    auto mix = [&](float t, float u) { return t * top.a + u * (1.0f - top.a); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 1.0f};
}

Color ColorOf(const ordered_json& rgb) {
    return {rgb[0].get<float>(), rgb[1].get<float>(), rgb[2].get<float>(), 1.0f};
}

/// Every colour the scene can put behind the screens: its materials, the sky's colours, and
/// white and black for the lit and shaded extremes of them.
std::vector<Color> SceneColours(const std::string& sceneText) {
    ordered_json scene = ordered_json::parse(sceneText);
    std::vector<Color> colours = {{1, 1, 1, 1}, {0, 0, 0, 1}};
    for (const auto& [name, rgb] : scene["materials"].items()) {
        colours.push_back(ColorOf(rgb));
    }
    // A stack of nodes still to visit replaces recursion. The pointers stay valid because the
    // parsed scene is not changed during the walk, and the order of the colours does not matter to
    // the caller.
    std::vector<const ordered_json*> open = {&scene["objects"]};
    while (!open.empty()) {
        const ordered_json& node = *open.back();
        open.pop_back();
        if (node.is_object()) {
            // Colours are recognised by key name at any depth, so a component that stores them
            // under another key would not be counted.
            if (node.contains("colors")) {
                for (const ordered_json& rgb : node["colors"]) {
                    colours.push_back(ColorOf(rgb));
                }
            }
            if (node.contains("colorKeys")) {
                for (const ordered_json& key : node["colorKeys"]) {
                    colours.push_back(ColorOf(key["color"]));
                }
            }
        }
        // Objects and lists both go on the stack child by child; plain values have nothing below
        // them and are dropped.
        if (node.is_structured()) {
            for (const ordered_json& child : node) {
                open.push_back(&child);
            }
        }
    }
    return colours;
}

// Takes the worst case per label: its contrast is measured against each scene colour seen through
// the backing, and the lowest ratio has to reach 4.5.
TEST(ScreenLookTest, EveryLabelReadsAtLeastFourAndAHalfToOneOnWhateverIsBehindIt) {
    std::string text = GameSceneText();
    std::vector<Color> behind = SceneColours(text);
    // White and black are put in by SceneColours itself, so passing takes at least 14 colours read
    // from the scene.
    ASSERT_GT(behind.size(), 15u) << "the materials and sky colours were read";
    GameHarness game(text);
    ASSERT_TRUE(game.Loaded());
    for (const Text* label : LabelsOf(game.GetScene())) {
        // Any screen size would do, since the backing's colour is used here and its box is not.
        Backing backing = BackingOf(*label, kScreens[0]);
        // The highest ratio two colours can have, so the first measurement can only lower it or
        // match it.
        double worst = 21.0;
        for (Color under : behind) {
            Color ground = backing.found ? Over(backing.color, under) : under;
            worst = std::min(worst, Contrast(label->color, ground));
        }
        EXPECT_GE(worst, 4.5) << label->Object().Path() << " \"" << label->text << "\" on "
                              << (backing.found ? backing.owner : "the scene");
    }
}

}  // namespace
}  // namespace hop::test
