#include "engine/Assert.h"

#include <gtest/gtest.h>

namespace hop {
namespace {

#if HOPSTACK_ASSERTS
constexpr bool kChecked = true;
#else
constexpr bool kChecked = false;
#endif

TEST(AssertTest, ConditionRunsOnlyInCheckedBuilds) {
    int evaluations = 0;
    HOP_ASSERT(++evaluations > 0);
    EXPECT_EQ(evaluations, kChecked ? 1 : 0);
}

#if HOPSTACK_ASSERTS
TEST(AssertDeathTest, BrokenInvariantNamesFileLineAndConditionThenAborts) {
    int slots = 2;
    EXPECT_DEATH(HOP_ASSERT(slots > 3), "AssertTest\\.cpp:[0-9]+: assertion failed: slots > 3");
}
#endif

}  // namespace
}  // namespace hop
