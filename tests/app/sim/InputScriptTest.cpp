#include <gtest/gtest.h>

#include <cfloat>
#include <optional>
#include <string>

#include "app/sim/InputScript.h"

namespace hop {
namespace {

// The largest float is a point like any other: --record writes it so that it reads back the same.
TEST(InputScriptTest, ThePointAtTheEdgeOfTheFloatRangeReplaysExactly) {
    std::string error;
    std::optional<InputScript> edge =
        InputScript::Parse(R"([{"frame": 1, "up": [-3.4028234663852886e38, 0]}])", "s.json", error);
    ASSERT_TRUE(edge) << error;
    std::optional<InputScript> replayed = InputScript::Parse(edge->ToJson(), "r.json", error);
    ASSERT_TRUE(replayed) << error;
    ASSERT_EQ(replayed->events.size(), 1u);
    EXPECT_EQ(replayed->events[0].x, -FLT_MAX);
}

}  // namespace
}  // namespace hop
