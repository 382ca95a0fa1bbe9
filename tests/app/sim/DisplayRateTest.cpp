/*
 * Checks that a level's outcome does not depend on how often the display draws. The tests reduce a
 * simulator run to one string through Summary, either the printed summary without its timings or
 * the error after "failed: ", so runs are compared as plain text. A recording made at one display
 * rate must replay to the same summary with no rate given, and unusable display frame times must
 * be refused in one line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/SimRunner.h"

namespace hop {
namespace {

namespace fs = std::filesystem;

/// The summary of a run with the wall-clock milliseconds left out, or the error it gave.
std::string Summary(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    if (RunSim(args, out, err) != 0) {
        return "failed: " + err.str();
    }
    // Each line ends in " wall-ms N": the only part that depends on the machine.
    std::string text = out.str();
    // Cuts up to the newline, which stays: a line ending in "5 wall-ms 12" then ends in "5". The
    // next search starts where the cut was made, so the loop moves on.
    for (size_t at = text.find(" wall-ms "); at != std::string::npos;
         at = text.find(" wall-ms ", at)) {
        text.erase(at, text.find('\n', at) - at);
    }
    return text;
}

const std::vector<std::string> kLevelOne = {"--memory-store", "--bot", "1",        "--seed", "3",
                                            "--levels",       "1",     "--summary"};

// Takes args by value, so kLevelOne itself stays as it is.
std::vector<std::string> With(std::vector<std::string> args, std::vector<std::string> more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(DisplayRateTest, LevelPlaysTheSameAtEveryDisplayRate) {
    const std::string fixed = Summary(kLevelOne);
    // Without this, runs that all failed with the same error would count as equal.
    ASSERT_EQ(fixed.rfind("level 1 won blocks ", 0), 0u) << fixed;
    // These are 30, 60, 90, 120 and 144 frames a second, then a single frame a second.
    const char* rates[] = {"0.0333333333", "0.0166666667", "0.0111111111",
                           "0.0083333333", "0.0069444444", "1"};
    for (const char* rate : rates) {
        SCOPED_TRACE(rate);
        EXPECT_EQ(Summary(With(kLevelOne, {"--display-dt", rate})), fixed);
    }
}

TEST(DisplayRateTest, RecordingMadeAtADisplayRateReplaysWithoutOne) {
    fs::path script = fs::temp_directory_path() /
                      ("hopstack-display-rate-" +
                       std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json");
    const std::string played =
        Summary(With(kLevelOne, {"--display-dt", "0.0069444444", "--record", script.string()}));
    ASSERT_EQ(played.rfind("level 1 won", 0), 0u) << played;
    // There is no --bot here, as the input comes from the recording. The seed and the level count
    // match the recorded run.
    const std::vector<std::string> replay = {"--memory-store", "--seed",   "3", "--input",
                                             script.string(),  "--levels", "1", "--summary"};
    EXPECT_EQ(Summary(replay), played);
    fs::remove(script);
}

TEST(DisplayRateTest, BadDisplayFrameTimesAndScriptFrameTimesAreRefusedInOneLine) {
    fs::path script = fs::temp_directory_path() /
                      ("hopstack-display-dt-" +
                       std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json");
    std::ofstream(script) << R"([{"frame": 2, "dt": 0.05}])";
    // The option without a value works as a case because it ends up last in the arguments. In the
    // final case 0.01 is a valid time; it is refused because the script sets a dt as well.
    const std::vector<std::vector<std::string>> cases = {
        {"--display-dt", "0"},
        {"--display-dt", "-1"},
        {"--display-dt", "fast"},
        {"--display-dt"},
        {"--display-dt", "0.01", "--input", script.string()},
    };
    for (const auto& args : cases) {
        std::string result = Summary(With({"--memory-store", "--frames", "5"}, args));
        EXPECT_EQ(result.rfind("failed: ", 0), 0u) << result;
        EXPECT_EQ(result.find('\n'), result.size() - 1) << result;
    }
    fs::remove(script);
}

}  // namespace
}  // namespace hop
