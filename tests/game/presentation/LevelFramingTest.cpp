#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/SimRunner.h"
#include "common/VectorMath.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Mat4.h"
#include "engine/scene/Scene.h"
#include "game/GameHarness.h"
#include "game/army/BallManager.h"
#include "game/battle/Ball.h"
#include "game/battle/Enemy.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/PlayerController.h"
#include "game/stacking/AIController.h"

namespace hop {
namespace {

const std::string kScene = std::string(HOPSTACK_SOURCE_DIR) + "/assets/scene.json";

/// Share of each half of the screen a framed thing must stay clear of the edge.
constexpr float kEdgeMargin = 0.02f;
/// Every how many frames a phase is looked at.
constexpr int64_t kSampleEvery = 6;
/// Frames into the win by which the flags are in view.
constexpr int kFlagsAfterFrames = 120;

/// Top of the part of the screen the fight may take, in the drawing's -1..1 height: above it the
/// HUD's labels and the count badges floating over the two sides.
constexpr float kFightTop = 0.6f;
/// How far off the middle of that part the fight may sit, as a share of its half size.
constexpr float kOffCentre = 0.3f;
/// The fight fills at least this share of that part along one axis...
constexpr float kFilled = 0.35f;
/// ...unless the view is about as near as a fight is shown: no more than this many metres
/// across its narrower axis there, or no farther than this from the fight's middle.
constexpr float kNearestSpan = 9.0f;
constexpr float kNearestDistance = 11.0f;
/// The most the view's eye or target may speed up or slow down from one frame to the next, as
/// a share of the distance between them: more reads as a jump.
constexpr float kMostJerk = 0.01f;

/// The phones and windows the framing must suit, as --size values.
const std::array<const char*, 5> kSizes = {"540x960", "390x844", "360x800", "600x800", "960x540"};

enum Phase { kStacking, kMarch, kBattle, kWon, kPhaseCount };
const char* const kPhaseNames[kPhaseCount] = {"stacking", "march", "battle", "won"};

/// The level list of the scene file, in play order, as "/Levels/..." paths.
std::vector<std::string> LevelPaths() {
    std::ifstream file(kScene);
    nlohmann::json scene = nlohmann::json::parse(file, nullptr, false);
    std::vector<std::string> paths;
    if (!scene.is_object() || !scene.contains("objects")) {
        return paths;
    }
    for (const auto& object : scene["objects"]) {
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            if (component.value("type", "") == "LevelCreator") {
                for (const auto& path : component["fields"]["levels"]) {
                    paths.push_back(path.get<std::string>());
                }
            }
        }
    }
    return paths;
}

/// Watches one level played at one size and notes every framed thing the view leaves out.
class FramingWatch {
public:
    explicit FramingWatch(float aspect) : aspect_(aspect) {}

    bool Look(Runtime& runtime) {
        const Scene& scene = runtime.GetScene();
        const GameManager* game = scene.FindObjectOfType<GameManager>();
        const PlayerController* player = scene.FindObjectOfType<PlayerController>();
        Phase phase = game && player ? PhaseOf(*game, *player) : kPhaseCount;
        if (phase == kPhaseCount) {
            return true;
        }
        ++frames[phase];
        const CameraView& view = runtime.View();
        frame_ = runtime.FramesRun();
        phase_ = phase;
        // The ease from one camera to the next is smooth by its own curve.
        if (phase != kStacking && !runtime.GetCameraBrain().Blending()) {
            CheckSteady(view);
        }
        // A blend between two cameras is a passing move; the cameras themselves must frame.
        if (runtime.FramesRun() % kSampleEvery != 0 || runtime.GetCameraBrain().Blending()) {
            return true;
        }
        viewProjection_ = Mat4::Perspective(view.fieldOfView, aspect_, 0.3f, 500.0f) *
                          Mat4::LookAt(view.eye, view.target);
        ++samples[phase];
        CheckArmy(*player);
        if (phase == kStacking) {
            CheckBox(player->lastBlock.Get(), "the top block");
        } else {
            CheckEnemySide(scene, *player);
        }
        if (phase == kMarch || phase == kBattle) {
            CheckFight(view, scene, *player);
        }
        // The view widens to the flags as they go up.
        if (phase == kWon && frames[kWon] > kFlagsAfterFrames) {
            CheckFlags(*player);
            ++flagSamples;
        }
        return true;
    }

    /// Frames played in each phase, and how many of them were looked at.
    std::array<int, kPhaseCount> frames{};
    std::array<int, kPhaseCount> samples{};
    std::vector<std::string> misses;
    /// Enemy units checked over the run.
    int enemiesSeen = 0;
    /// Frames of the win the flags were looked at in.
    int flagSamples = 0;

private:
    static Phase PhaseOf(const GameManager& game, const PlayerController& player) {
        if (game.isPlayerWon) {
            return kWon;
        }
        if (game.isGameFinished || !game.isGameStarted) {
            return kPhaseCount;
        }
        if (!player.isStackingFinished) {
            return kStacking;
        }
        return player.isBattleStarted ? kBattle : kMarch;
    }

    /// Where point lands on the screen, x and y from -1 to 1; false behind the eye.
    bool Project(Vec3 point, float& x, float& y) const {
        const float* m = viewProjection_.m;
        float clip[4];
        for (int row = 0; row < 4; ++row) {
            clip[row] =
                m[row] * point.x + m[4 + row] * point.y + m[8 + row] * point.z + m[12 + row];
        }
        x = clip[0] / clip[3];
        y = clip[1] / clip[3];
        return clip[3] > 0.0f;
    }
    void Miss(const std::string& what) {
        if (misses.size() < 5) {
            std::ostringstream line;
            line << kPhaseNames[phase_] << " frame " << frame_ << ": " << what;
            misses.push_back(line.str());
        }
    }
    void Check(Vec3 point, const std::string& what) {
        float x = 0.0f;
        float y = 0.0f;
        bool inside = Project(point, x, y) && std::fabs(x) <= 1.0f - kEdgeMargin &&
                      std::fabs(y) <= 1.0f - kEdgeMargin;
        if (!inside) {
            std::ostringstream line;
            line << what << " at (" << x << ", " << y << ") is out of view";
            Miss(line.str());
        }
    }
    /// The standing units of both sides: inside the part of the screen below the HUD and the
    /// badges, about its middle, and as large as it takes (or the view as near as it comes).
    void CheckFight(const CameraView& view, const Scene& scene, const PlayerController& player) {
        float left = 1.0f;
        float right = -1.0f;
        float bottom = 1.0f;
        float top = -1.0f;
        Vec3 sum;
        int count = 0;
        ForEachStanding(scene, player, [&](const SceneObject& unit) {
            // The corners of the unit's 0.6 x 1 x 0.6 body.
            for (int corner = 0; corner < 8; ++corner) {
                Vec3 offset{(corner & 1) ? 0.3f : -0.3f, (corner & 2) ? 0.5f : -0.5f,
                            (corner & 4) ? 0.3f : -0.3f};
                float x = 0.0f;
                float y = 0.0f;
                if (!Project(unit.Position() + offset, x, y)) {
                    x = y = 10.0f;
                }
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
            sum += unit.Position();
            ++count;
        });
        if (count == 0) {
            return;
        }
        std::ostringstream where;
        where << "the fight spans x " << left << " to " << right << ", y " << bottom << " to "
              << top;
        if (left < -1.0f + kEdgeMargin || right > 1.0f - kEdgeMargin ||
            bottom < -1.0f + kEdgeMargin || top > kFightTop) {
            Miss(where.str() + ": a standing unit is out of view or under the HUD");
            return;
        }
        float halfWidth = 1.0f - kEdgeMargin;
        float halfHeight = (kFightTop + 1.0f - kEdgeMargin) * 0.5f;
        float middleY = (kFightTop - 1.0f + kEdgeMargin) * 0.5f;
        float offX = std::fabs(left + right) * 0.5f / halfWidth;
        float offY = std::fabs((bottom + top) * 0.5f - middleY) / halfHeight;
        // A small fight may sit anywhere its margins are both wide; off centre is what shows.
        float spareX = halfWidth - (right - left) * 0.5f;
        float spareY = halfHeight - (top - bottom) * 0.5f;
        if ((offX > kOffCentre && offX * halfWidth > 0.5f * spareX) ||
            (offY > kOffCentre && offY * halfHeight > 0.5f * spareY)) {
            Miss(where.str() + ": off centre");
        }
        float filled =
            std::max((right - left) / (2.0f * halfWidth), (top - bottom) / (2.0f * halfHeight));
        Vec3 middle = sum / static_cast<float>(count);
        float depth = Dot(middle - view.eye, Normalize(view.target - view.eye));
        float tangent = std::tan(view.fieldOfView * 3.14159265f / 360.0f);
        float span = 2.0f * depth * tangent * std::min(1.0f, aspect_);
        if (filled < kFilled && span > kNearestSpan && depth > kNearestDistance) {
            std::ostringstream line;
            line << where.str() << ": small (" << filled << " of the room, " << span
                 << " m across)";
            Miss(line.str());
        }
    }
    /// The eye and the target move on without a kick from one frame to the next.
    void CheckSteady(const CameraView& view) {
        if (frame_ != lastSteadyFrame_ + 1) {
            steadyFrames_ = 0;
        }
        lastSteadyFrame_ = frame_;
        if (steadyFrames_ >= 2) {
            float distance = Length(view.target - view.eye);
            float eyeKick = Length(view.eye - lastEye_[0] * 2.0f + lastEye_[1]) / distance;
            float targetKick =
                Length(view.target - lastTarget_[0] * 2.0f + lastTarget_[1]) / distance;
            float kick = std::max(eyeKick, targetKick);
            if (kick > kMostJerk) {
                std::ostringstream line;
                line << "the view jumps (" << kick << " of its distance)";
                Miss(line.str());
            }
        }
        lastEye_[1] = lastEye_[0];
        lastTarget_[1] = lastTarget_[0];
        lastEye_[0] = view.eye;
        lastTarget_[0] = view.target;
        ++steadyFrames_;
    }
    template <class Visit>
    static void ForEachStanding(const Scene& scene, const PlayerController& player, Visit&& visit) {
        auto standing = [&](const Fighter* unit, const SceneObject* self) {
            if (unit && !unit->isDead && self && self->ActiveInHierarchy()) {
                visit(*self);
            }
        };
        if (const BallManager* army = player.ballManager.Get()) {
            for (const Ref<Ball>& unit : army->balls) {
                standing(unit.Get(), unit.Get() ? unit->ball.Get() : nullptr);
            }
        }
        if (const LevelController* level = player.levelController.Get()) {
            for (const Ref<Enemy>& unit : level->enemies) {
                standing(unit.Get(), unit.Get() ? unit->OwnObject() : nullptr);
            }
        }
        if (const AIController* rival = scene.FindObjectOfType<AIController>()) {
            for (const Ref<Enemy>& unit : rival->balls) {
                standing(unit.Get(), unit.Get() ? unit->OwnObject() : nullptr);
            }
        }
    }
    /// Checks the unit's head and feet; whether there was a unit to check.
    bool CheckUnit(const SceneObject* unit, const char* what) {
        if (!unit || !unit->ActiveInHierarchy()) {
            return false;
        }
        Check(unit->Position() + Vec3{0, 0.5f, 0}, what);
        Check(unit->Position() - Vec3{0, 0.5f, 0}, what);
        return true;
    }
    void CheckBox(const SceneObject* box, const char* what) {
        if (!box) {
            return;
        }
        Vec3 half = box->LocalScale() * 0.5f;
        for (float x : {-half.x, half.x}) {
            for (float z : {-half.z, half.z}) {
                Check(box->Position() + Vec3{x, half.y, z}, what);
            }
        }
    }
    void CheckArmy(const PlayerController& player) {
        if (const BallManager* army = player.ballManager.Get()) {
            for (const Ref<Ball>& unit : army->balls) {
                CheckUnit(unit.Get() ? unit->ball.Get() : nullptr, "an army unit");
            }
        }
    }
    void CheckEnemySide(const Scene& scene, const PlayerController& player) {
        int enemies = 0;
        if (const LevelController* level = player.levelController.Get()) {
            for (const Ref<Enemy>& unit : level->enemies) {
                enemies += CheckUnit(unit.Get() ? unit->OwnObject() : nullptr, "an enemy");
            }
        }
        if (const AIController* rival = scene.FindObjectOfType<AIController>()) {
            for (const Ref<Enemy>& unit : rival->balls) {
                enemies += CheckUnit(unit.Get() ? unit->OwnObject() : nullptr, "a rival unit");
            }
        }
        enemiesSeen += enemies;
    }
    void CheckFlags(const PlayerController& player) {
        const LevelController* level = player.levelController.Get();
        const SceneObject* platform = level ? level->endPlatform.Get() : nullptr;
        const SceneObject* flags = platform ? platform->FindChild("Flags") : nullptr;
        if (!flags) {
            misses.push_back("the level's end platform has no flags");
            return;
        }
        for (const SceneObject* flag : flags->Children()) {
            for (const SceneObject* part : flag->Children()) {
                Check(part->Position(), "a flag");
            }
        }
    }

    float aspect_;
    Mat4 viewProjection_;
    Vec3 lastEye_[2];
    Vec3 lastTarget_[2];
    int steadyFrames_ = 0;
    int64_t lastSteadyFrame_ = -2;
    int64_t frame_ = 0;
    Phase phase_ = kStacking;
};

class LevelFramingTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelFramingTest, EveryPhaseShowsWhatMattersAtEverySize) {
    std::string count = std::to_string(GetParam());
    for (const char* size : kSizes) {
        std::string text = size;
        size_t x = text.find('x');
        float aspect = std::stof(text.substr(0, x)) / std::stof(text.substr(x + 1));
        FramingWatch watch(aspect);
        std::ostringstream out;
        std::ostringstream err;
        int status = RunSim(
            {"--scene", kScene, "--memory-store", "--seed", "3", "--bot", "1", "--size", size,
             "--set", "LevelCount=" + count, "--set", "UI_LevelCount=" + count, "--until-finished"},
            out, err, [&](Runtime& runtime, std::string&) { return watch.Look(runtime); });
        ASSERT_EQ(status, 0) << err.str();
        for (int phase = 0; phase < kPhaseCount; ++phase) {
            // A rival that loses its whole army on its own tower leaves no battle to fight.
            if (phase != kBattle || watch.frames[kBattle] > 0) {
                EXPECT_GT(watch.samples[phase], 0) << size << ": no " << kPhaseNames[phase];
            }
        }
        EXPECT_GT(watch.enemiesSeen, 0) << size << ": the enemy side was never looked at";
        EXPECT_GT(watch.flagSamples, 0) << size << ": the flags were never looked at";
        for (const std::string& miss : watch.misses) {
            ADD_FAILURE() << size << ": " << miss;
        }
    }
}

std::vector<int> LevelNumbers() {
    std::vector<int> numbers;
    for (size_t i = 1; i <= LevelPaths().size(); ++i) {
        numbers.push_back(static_cast<int>(i));
    }
    return numbers;
}

INSTANTIATE_TEST_SUITE_P(SceneLevels, LevelFramingTest, ::testing::ValuesIn(LevelNumbers()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string path = LevelPaths()[static_cast<size_t>(info.param) - 1];
                             return path.substr(path.rfind('/') + 1);
                         });

// A run that nobody watches leaves the framing alone; a view wanted later must find it framing
// from that frame on.
TEST(CameraFramingWatchTest, TheFramingWaitsForAViewAndFollowsOnceOneIsWanted) {
    std::ifstream file(kScene);
    std::stringstream text;
    text << file.rdbuf();
    test::GameHarness game(text.str());
    ASSERT_TRUE(game.Loaded());
    game.GetRuntime().SetViewWanted(false);
    game.Frames(10);
    const VirtualCamera* camera = game.Find<GameManager>()->CM_RisingStack.Get();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->framing.Empty()) << "nobody watched";
    game.GetRuntime().SetViewWanted(true);
    game.Frames(1);
    EXPECT_FALSE(camera->framing.Empty()) << "framed in the first frame watched";
}

}  // namespace
}  // namespace hop
