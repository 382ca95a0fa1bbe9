#include <gtest/gtest.h>

#include <string>

#include "app/common/AppFiles.h"

namespace hop {
namespace {

// A developer's build plays the checkout's scene, so an edit to it shows without installing.
TEST(AppFilesTest, ABuildRunFromItsBuildTreeReadsTheCheckoutsScene) {
    EXPECT_EQ(DefaultScenePath(), std::string(HOPSTACK_SOURCE_DIR) + "/assets/scene.json");
}

}  // namespace
}  // namespace hop
