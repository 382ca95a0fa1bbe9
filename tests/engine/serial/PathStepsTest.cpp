#include <gtest/gtest.h>

#include "engine/serial/PathSteps.h"

namespace hop {
namespace {

TEST(PathStepsTest, SplitsAsGetlineOnSlashes) {
    struct Case {
        std::string path;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"", {}},
        {"Ground", {"Ground"}},
        {"EndPlatform/Ground", {"EndPlatform", "Ground"}},
        {"Levels/", {"Levels"}},
        {"/Levels", {"", "Levels"}},
        {"Levels//Level_01", {"Levels", "", "Level_01"}},
        {"/", {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathSteps(c.path), c.steps) << "\"" << c.path << "\"";
    }
}

}  // namespace
}  // namespace hop
