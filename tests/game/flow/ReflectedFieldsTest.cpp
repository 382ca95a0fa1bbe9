#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "game/battle/Ball.h"
#include "game/battle/Enemy.h"
#include "game/flow/PlayerController.h"
#include "game/stacking/AIController.h"

namespace hop::test {
namespace {

/// Notes the code name of every field a Reflect lists, in its order.
class NameRecorder final : public FieldVisitor {
public:
    std::vector<std::string> names;

    void Visit(const char* name, bool&) override { names.push_back(name); }
    void Visit(const char* name, int32_t&) override { names.push_back(name); }
    void Visit(const char* name, float&) override { names.push_back(name); }
    void Visit(const char* name, std::string&) override { names.push_back(name); }
    void Visit(const char* name, Vec3&) override { names.push_back(name); }
    void Visit(const char* name, Color&) override { names.push_back(name); }
    void Visit(const char* name, std::vector<Color>&) override { names.push_back(name); }
    void Visit(const char* name, Material&) override { names.push_back(name); }
    void Visit(const char* name, std::vector<Material>&) override { names.push_back(name); }
    void Visit(const char* name, AudioClip&) override { names.push_back(name); }
    void Visit(const char* name, ObjectRef&) override { names.push_back(name); }
    void Visit(const char* name, std::vector<ObjectRef>&) override { names.push_back(name); }
    void VisitComponent(const char* name, ComponentId&, ComponentTypeId) override {
        names.push_back(name);
    }
    void VisitComponentList(const char* name, ComponentRefList&, ComponentTypeId) override {
        names.push_back(name);
    }
    void VisitStructList(const char* name, StructList&) override { names.push_back(name); }
};

template <class T>
std::vector<std::string> FieldNames() {
    T component;
    NameRecorder recorder;
    component.Reflect(recorder);
    return recorder.names;
}

// Parts of these lists come from shared helpers; the scene file and the dump know them in
// exactly this order.
TEST(ReflectedFieldsTest, ComponentsListTheirFieldsInTheOrderTheDumpKnows) {
    EXPECT_EQ(FieldNames<PlayerController>(), (std::vector<std::string>{"ballManager",
                                                                        "levelController",
                                                                        "stackFollower",
                                                                        "lastBlock",
                                                                        "fallingBlock",
                                                                        "stackCounter",
                                                                        "stackingDirectionIndex",
                                                                        "blockMovementSpeed",
                                                                        "initial_y_point",
                                                                        "ballPrefab",
                                                                        "currentBlock",
                                                                        "isStackingFinished",
                                                                        "canBallsJump",
                                                                        "areBallsJumped",
                                                                        "isFar",
                                                                        "isRunningStarted",
                                                                        "areNewHealthsAssigned",
                                                                        "isBattleStarted",
                                                                        "enemies",
                                                                        "isRemovingSoundPlayed",
                                                                        "isBattleFinished"}));
    EXPECT_EQ(FieldNames<AIController>(),
              (std::vector<std::string>{
                  "levelController", "lastBlock", "fallingBlock", "stackCounter",
                  "stackingDirectionIndex", "blockMovementSpeed", "initial_y_point", "currentBlock",
                  "enemyPrefab", "AI_BattleStartPoint", "isStackingFinished", "canBallsJump",
                  "areBallsJumped", "isFar", "isNewInputEntered", "isRunningStarted", "ballsParent",
                  "balls"}));
    EXPECT_EQ(FieldNames<Ball>(),
              (std::vector<std::string>{"ball", "rb", "health", "damageAmount", "ballTypeIndex",
                                        "animator", "aimedEnemy", "canMoveToBattle", "isDead",
                                        "canHealthDecrease"}));
    EXPECT_EQ(FieldNames<Enemy>(),
              (std::vector<std::string>{"enemy", "rb", "health", "damageAmount", "ballTypeIndex",
                                        "animator", "aimedEnemy", "canMoveToBattle",
                                        "canHealthDecrease", "isDead"}));
}

}  // namespace
}  // namespace hop::test
