#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/sim/SimRunner.h"
#include "engine/physics/RigidBody.h"
#include "engine/serial/StateHash.h"
#include "game/GameHarness.h"

namespace hop {
namespace {

const std::string kScene = std::string(HOPSTACK_SOURCE_DIR) + "/assets/scene.json";
const std::string kRecorded = std::string(HOPSTACK_SOURCE_DIR) + "/tests/app/sim/state-hashes.txt";

/// Frame and hash pairs from lines "hash FRAME HASH" (the sim's) or "FRAME HASH" (the record's).
std::map<int64_t, std::string> HashesOf(std::istream& in) {
    std::map<int64_t, std::string> hashes;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line.rfind("hash ", 0) == 0 ? line.substr(5) : line);
        int64_t frame = 0;
        std::string hash;
        if (line.rfind('#', 0) != 0 && words >> frame >> hash) {
            hashes[frame] = hash;
        }
    }
    return hashes;
}

// The recorded run hashes alike in every build, the web one included (its browser test reads the
// same record): a build that computes any state differently fails here, naming the first
// recorded frame that differs.
TEST(StateHashTest, AFixedLevelHashesAsRecordedFrameByFrame) {
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunSim({"--scene", kScene, "--memory-store", "--seed", "3", "--bot", "1", "--frames",
                      "1800", "--hash"},
                     out, err),
              0)
        << err.str();
    std::istringstream printed(out.str());
    const std::map<int64_t, std::string> run = HashesOf(printed);
    ASSERT_EQ(run.size(), 1800u);
    EXPECT_EQ(run.begin()->first, 1);
    std::ifstream file(kRecorded);
    const std::map<int64_t, std::string> recorded = HashesOf(file);
    ASSERT_EQ(recorded.size(), 60u);
    for (const auto& [frame, hash] : recorded) {
        ASSERT_EQ(run.at(frame), hash) << "this build first parts from the record by frame "
                                       << frame << " (after frame " << frame - 30 << ")";
    }
}

TEST(StateHashTest, ChangesWithAPositionOrAVelocityAndComesBackWithThem) {
    std::ifstream file(kScene);
    std::stringstream text;
    text << file.rdbuf();
    test::GameHarness game(text.str());
    ASSERT_TRUE(game.Loaded());
    game.Frames(5);
    const uint64_t start = StateHash(game.GetScene());
    EXPECT_EQ(StateHash(game.GetScene()), start);

    SceneObject* object = game.Object("StackFollower");
    ASSERT_NE(object, nullptr);
    const Vec3 position = object->LocalPosition();
    object->SetLocalPosition({position.x, position.y, std::nextafter(position.z, 1e9f)});
    EXPECT_NE(StateHash(game.GetScene()), start);
    object->SetLocalPosition(position);
    EXPECT_EQ(StateHash(game.GetScene()), start);

    RigidBody* body = game.Find<RigidBody>();
    ASSERT_NE(body, nullptr);
    struct VelocitySetter final : FieldVisitor {
        // Only the velocity is touched; the other fields pass through unchanged.
        void Visit(const char* name, Vec3& v) override {
            if (std::string(name) == "velocity") {
                v.y += 1.0f;
            }
        }
        void Visit(const char*, bool&) override {}
        void Visit(const char*, int32_t&) override {}
        void Visit(const char*, float&) override {}
        void Visit(const char*, std::string&) override {}
        void Visit(const char*, Color&) override {}
        void Visit(const char*, std::vector<Color>&) override {}
        void Visit(const char*, Material&) override {}
        void Visit(const char*, std::vector<Material>&) override {}
        void Visit(const char*, AudioClip&) override {}
        void Visit(const char*, ObjectRef&) override {}
        void Visit(const char*, std::vector<ObjectRef>&) override {}
        void VisitComponent(const char*, ComponentId&, ComponentTypeId) override {}
        void VisitComponentList(const char*, ComponentRefList&, ComponentTypeId) override {}
        void VisitStructList(const char*, StructList&) override {}
    } setter;
    body->Reflect(setter);
    EXPECT_NE(StateHash(game.GetScene()), start);
}

}  // namespace
}  // namespace hop
