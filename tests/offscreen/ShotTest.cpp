#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/shot/ShotCommand.h"

namespace hop {
namespace {

namespace fs = std::filesystem;

TEST(ShotTest, RendersChosenFramesOffscreenWithFewDrawCalls) {
    fs::path folder = fs::temp_directory_path() / "hopstack-shot-test";
    fs::remove_all(folder);
    std::ostringstream out;
    std::ostringstream err;
    int status = RunShot({"--memory-store", "--bot", "1", "--at", "2,90", "--size", "90x160",
                          "--out", folder.string()},
                         out, err);
    ASSERT_EQ(status, 0) << err.str();
    for (const char* name : {"frame-2.png", "frame-90.png"}) {
        ASSERT_TRUE(fs::exists(folder / name)) << name;
        EXPECT_GT(fs::file_size(folder / name), 500u) << name;
    }
    std::string lines = out.str();
    size_t at = lines.find(" draw calls)");
    ASSERT_NE(at, std::string::npos) << lines;
    int calls = std::stoi(lines.substr(lines.rfind('(', at) + 1));
    EXPECT_GE(calls, 2);
    EXPECT_LE(calls, 8);
    fs::remove_all(folder);
}

TEST(ShotTest, BadSizeIsABadArgument) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunShot({"--at", "1", "--size", "huge"}, out, err), 2);
    EXPECT_NE(err.str().find("--size huge"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace hop
