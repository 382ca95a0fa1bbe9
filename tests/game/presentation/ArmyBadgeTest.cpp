/*
 * Plays levels with the bot through RunSim and checks, frame by frame, that the two armies' number
 * badges agree with the units in the scene and sit where they can be read. The frame callback
 * hands the runtime to a BadgeWatch, which compares the badges with the counts it took at the end
 * of the previous frame, so one watch has to follow one run in frame order. What it finds is
 * gathered during the run and turned into test failures afterwards. A separate test computes the
 * contrast of white digits on the card colour derived from each side's material.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/SimRunner.h"
#include "engine/platform/Runtime.h"
#include "engine/render/FloatingLabels.h"
#include "engine/render/Mat4.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/army/BallManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/PlayerController.h"
#include "game/presentation/ArmyCountBadges.h"
#include "game/presentation/PresentationScene.h"

namespace hop::test {
namespace {

const std::string kScene = std::string(HOPSTACK_SOURCE_DIR) + "/assets/scene.json";
constexpr const char* kPlayerBadge = "Canvas/GameScreen/ArmyBadges/PlayerCount";
constexpr const char* kEnemyBadge = "Canvas/GameScreen/ArmyBadges/EnemyCount";
constexpr const char* kLevelLabel = "Canvas/GameScreen/LevelText";

// The numbers must agree with arg: the run is sized by the string, the placement check by width
// and height.
struct Size {
    const char* arg;
    float width, height;
};
constexpr Size kSizes[] = {{"390x844", 390, 844}, {"540x960", 540, 960}};

/// What the two sides counted at the end of a frame: the numbers the level's summary reports.
struct Counts {
    bool fighting = false;
    int player = 0;
    int enemy = 0;
};

// Fighting spans the time from the end of stacking to the end of the battle, so the march counts
// too. Without a game manager or player controller the result stays not fighting with zero units;
// a missing army or level controller leaves just its own side at 0.
Counts CountsOf(const Scene& scene) {
    Counts counts;
    const GameManager* game = scene.FindObjectOfType<GameManager>();
    const PlayerController* player = scene.FindObjectOfType<PlayerController>();
    if (!game || !player) {
        return counts;
    }
    counts.fighting = game->isGameStarted && !game->isGameFinished && player->isStackingFinished &&
                      !player->isBattleFinished;
    if (const BallManager* army = player->ballManager.Get()) {
        counts.player = static_cast<int>(army->balls.size());
    }
    if (const LevelController* level = player->levelController.Get()) {
        counts.enemy = static_cast<int>(level->enemies.size());
    }
    return counts;
}

// The comparisons are strict, so boxes that merely share an edge, one ending at 100 and the other
// starting there, do not overlap.
bool Overlap(const PixelBox& a, const PixelBox& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

/// Watches one level: each frame's badges must show the counts the frame began with (the
/// badges are written in the frame's updates, before the units of that frame fall or die) and
/// be drawn inside the screen, below the HUD and clear of each other.
class BadgeWatch {
public:
    explicit BadgeWatch(Size size) : size_(size) {}

    bool Look(Runtime& runtime) {
        Scene& scene = runtime.GetScene();
        const SceneObject* ours = ObjectAt(scene, kPlayerBadge);
        const SceneObject* theirs = ObjectAt(scene, kEnemyBadge);
        if (!ours || !theirs) {
            Miss(runtime, "the badges are missing");
            return true;
        }
        Counts now = CountsOf(scene);
        // The frame that ends the fight takes the HUD and its badges away at once.
        bool shown = before_.fighting && now.fighting;
        // An expected 0 means the badge must be hidden, which also covers the first fighting
        // frame, as before_ was not fighting yet. If the last frame ended at 12 against 9, the
        // badges must now read 12 and 9 even when a unit has fallen since.
        CheckBadge(runtime, *ours, shown ? before_.player : 0, "the army's badge");
        CheckBadge(runtime, *theirs, shown ? before_.enemy : 0, "the enemy's badge");
        if (ours->ActiveInHierarchy() && theirs->ActiveInHierarchy()) {
            CheckPlacement(runtime, *ours->GetComponent<Text>(), *theirs->GetComponent<Text>());
        }
        // Both frames must be fighting, or the change of counts around the start or end of the
        // fight could pass for a loss. Going from 12 + 9 to 10 + 9 adds one, not two.
        if (now.fighting && before_.fighting &&
            now.enemy + now.player < before_.enemy + before_.player) {
            ++losses;
        }
        // Stored after the checks, which still need the previous frame's counts.
        before_ = now;
        return true;
    }

    std::vector<std::string> misses;
    /// Frames in which both badges were drawn, and frames in which a side lost units.
    int bothShown = 0;
    int losses = 0;

private:
    void Miss(const Runtime& runtime, const std::string& what) {
        // A fault that lasts would repeat its message each frame, so the first five are kept.
        if (misses.size() < 5) {
            misses.push_back("frame " + std::to_string(runtime.FramesRun()) + ": " + what);
        }
    }

    void CheckBadge(const Runtime& runtime, const SceneObject& badge, int expected,
                    const char* what) {
        const Text* label = badge.GetComponent<Text>();
        bool shown = badge.ActiveInHierarchy();
        if (shown != (expected > 0)) {
            Miss(runtime, std::string(what) + (shown ? " is shown" : " is hidden") + " with " +
                              std::to_string(expected) + " units");
        } else if (shown && (label->text != std::to_string(expected) || !label->Floating())) {
            Miss(runtime, std::string(what) + " reads " + label->text + " for " +
                              std::to_string(expected) + " units");
        }
    }

    void CheckPlacement(Runtime& runtime, const Text& ours, const Text& theirs) {
        ++bothShown;
        const CameraView& view = runtime.View();
        // Rebuilds the camera's matrix for this screen size, so that the cards come out in the
        // same pixels as the bounds and the HUD label below.
        Mat4 viewProjection =
            Mat4::Perspective(view.fieldOfView, size_.width / size_.height, 0.3f, 500.0f) *
            Mat4::LookAt(view.eye, view.target);
        FloatingLabels labels;
        labels.Begin(viewProjection, size_.width, size_.height);
        TextLayout first;
        TextLayout second;
        // Without a placement for both there is no card to compare, so the remaining checks are
        // skipped.
        if (!labels.Place(ours, first) || !labels.Place(theirs, second)) {
            Miss(runtime, "a badge's side is behind the camera");
            return;
        }
        const Text* hud = ObjectAt(runtime.GetScene(), kLevelLabel)->GetComponent<Text>();
        float hudBottom = TextLayout::Of(*hud, size_.width, size_.height).card.bottom;
        for (const TextLayout* badge : {&first, &second}) {
            const PixelBox& card = badge->card;
            // Pixel y grows downwards: a card whose top is less than hudBottom reaches up into the
            // level label's row.
            if (card.left < 0 || card.right > size_.width || card.top < hudBottom ||
                card.bottom > size_.height) {
                Miss(runtime, "a badge leaves the screen or covers the HUD");
            }
        }
        if (Overlap(first.card, second.card)) {
            Miss(runtime, "the badges cover each other");
        }
    }

    Size size_;
    Counts before_;
};

class ArmyBadgeTest : public ::testing::TestWithParam<int> {};

TEST_P(ArmyBadgeTest, EachSideShowsItsLiveUnitsOnScreenInTheMarchAndTheBattle) {
    std::string level = std::to_string(GetParam());
    for (Size size : kSizes) {
        BadgeWatch watch(size);
        std::ostringstream out;
        std::ostringstream err;
        int status = RunSim(
            {"--scene", kScene, "--memory-store", "--seed", "3", "--bot", "1", "--size", size.arg,
             "--set", "LevelCount=" + level, "--set", "UI_LevelCount=" + level, "--until-finished"},
            out, err, [&](Runtime& runtime, std::string&) { return watch.Look(runtime); });
        ASSERT_EQ(status, 0) << err.str();
        // These two minimums keep the test from passing on a run that never reached a fight, where
        // hidden badges would be correct and no miss recorded.
        EXPECT_GT(watch.bothShown, 60) << size.arg << ": the badges were hardly shown";
        EXPECT_GT(watch.losses, 0) << size.arg << ": no unit fell or died to count down";
        for (const std::string& miss : watch.misses) {
            ADD_FAILURE() << size.arg << ", level " << level << ": " << miss;
        }
    }
}

// A rising level, a straight one, rival levels and a big one.
INSTANTIATE_TEST_SUITE_P(Levels, ArmyBadgeTest, ::testing::Values(1, 2, 3, 9, 11));

TEST(ArmyBadgeCardTest, NumbersReadOnTheCardOfEverySideColour) {
    std::ifstream in(kScene);
    nlohmann::json scene = nlohmann::json::parse(in);
    // Undoes the sRGB encoding, since relative luminance is a weighted sum of linear channels.
    auto linear = [](float c) {
        return c <= 0.03928f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    auto luminance = [&](Color c) {
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    int sides = 0;
    for (const auto& [name, rgb] : scene["materials"].items()) {
        if (name.rfind("Player", 0) != 0 && name.rfind("Enemy", 0) != 0) {
            continue;
        }
        Color side{rgb[0].get<float>(), rgb[1].get<float>(), rgb[2].get<float>(), 1.0f};
        Color card = ArmyCountBadges::CardColorOf(side);
        // The WCAG contrast ratio, with white's luminance of 1 on top. The 4.5 limit allows a card
        // luminance up to about 0.183: 0.18 gives 1.05 / 0.23 = 4.57 and passes, 0.19 gives 4.38
        // and fails.
        double contrast = (1.0 + 0.05) / (luminance(card) + 0.05);  // white numbers
        EXPECT_GE(contrast, 4.5) << name;
        ++sides;
    }
    // Fails if the name prefixes stop matching the scene's materials, when the loop would check
    // too little.
    EXPECT_GE(sides, 6);
}

}  // namespace
}  // namespace hop::test
