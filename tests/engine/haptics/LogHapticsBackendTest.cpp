#include <gtest/gtest.h>

#include <sstream>

#include "engine/haptics/LogHapticsBackend.h"

namespace hop {
namespace {

TEST(LogHapticsBackendTest, LogsEachRequestOnlyAtDebugLevel) {
    std::ostringstream debug;
    LogHapticsBackend logging(debug, true);
    logging.Play(HapticPattern::Selection, false);
    logging.Vibrate();
    EXPECT_EQ(debug.str(), "debug: haptic selection\ndebug: haptic classic\n");

    std::ostringstream quiet;
    LogHapticsBackend silent(quiet, false);
    silent.Play(HapticPattern::Failure, false);
    EXPECT_TRUE(quiet.str().empty());
}

}  // namespace
}  // namespace hop
