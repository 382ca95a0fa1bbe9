#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/SimRunner.h"
#include "engine/camera/CameraBrain.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Mat4.h"
#include "engine/scene/Scene.h"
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
        // A blend between two cameras is a passing move; the cameras themselves must frame.
        if (runtime.FramesRun() % kSampleEvery != 0 || runtime.GetCameraBrain().Blending()) {
            return true;
        }
        const CameraView& view = runtime.View();
        viewProjection_ = Mat4::Perspective(view.fieldOfView, aspect_, 0.3f, 500.0f) *
                          Mat4::LookAt(view.eye, view.target);
        ++samples[phase];
        frame_ = runtime.FramesRun();
        phase_ = phase;
        CheckArmy(*player);
        if (phase == kStacking) {
            CheckBox(player->lastBlock.Get(), "the top block");
        } else {
            CheckEnemySide(scene, *player);
        }
        if (phase == kWon) {
            CheckFlags(*player);
        }
        return true;
    }

    /// Frames played in each phase, and how many of them were looked at.
    std::array<int, kPhaseCount> frames{};
    std::array<int, kPhaseCount> samples{};
    std::vector<std::string> misses;
    /// Enemy units checked over the run.
    int enemiesSeen = 0;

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

    void Check(Vec3 point, const std::string& what) {
        const float* m = viewProjection_.m;
        float clip[4];
        for (int row = 0; row < 4; ++row) {
            clip[row] =
                m[row] * point.x + m[4 + row] * point.y + m[8 + row] * point.z + m[12 + row];
        }
        float x = clip[0] / clip[3];
        float y = clip[1] / clip[3];
        bool inside = clip[3] > 0.0f && std::fabs(x) <= 1.0f - kEdgeMargin &&
                      std::fabs(y) <= 1.0f - kEdgeMargin;
        if (!inside && misses.size() < 5) {
            std::ostringstream line;
            line << kPhaseNames[phase_] << " frame " << frame_ << ": " << what << " at (" << x
                 << ", " << y << ")";
            misses.push_back(line.str());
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
        for (const std::string& miss : watch.misses) {
            ADD_FAILURE() << size << ": " << miss << " is out of view";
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

}  // namespace
}  // namespace hop
