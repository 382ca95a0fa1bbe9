#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"

namespace hop {
namespace {

TEST(AnimatorTest, ParametersAreSetAndReadByNameAndUnknownNamesAreAddedOnce) {
    Scene scene;
    auto* animator = scene.CreateObject("Unit")->AddComponent<Animator>();
    animator->parameters = {{"isRunning", false}, {"isWon", false}};
    EXPECT_FALSE(animator->GetBool("isRunning"));
    animator->SetBool("isRunning", true);
    EXPECT_TRUE(animator->GetBool("isRunning"));
    EXPECT_FALSE(animator->GetBool("isWon"));
    EXPECT_FALSE(animator->GetBool("isJumped")) << "a name never set reads false";
    EXPECT_EQ(animator->parameters.size(), 2u) << "reading adds nothing";

    animator->SetBool("isJumped", true);
    animator->SetBool("isJumped", false);
    ASSERT_EQ(animator->parameters.size(), 3u);
    EXPECT_EQ(animator->parameters[2].name, "isJumped");
    EXPECT_EQ(animator->ParameterIndex("isJumped"), 2u);
    animator->SetBoolAt(2, true);
    EXPECT_TRUE(animator->GetBool("isJumped"));
    animator->SetBoolAt(7, true);
    EXPECT_EQ(animator->parameters.size(), 3u) << "an index out of range changes nothing";
}

TEST(AnimatorTest, ACopiedFigureKeepsItsParametersApart) {
    ComponentRegistry::Get().Register<Animator>();
    Scene scene;
    SceneObject* source = scene.CreateObject("Unit");
    auto* original = source->AddComponent<Animator>();
    original->SetBool("isDead", true);
    SceneObject* copy = scene.Copy(*source);
    auto* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->GetBool("isDead"));
    copied->SetBool("isDead", false);
    EXPECT_TRUE(original->GetBool("isDead"));
}

}  // namespace
}  // namespace hop
