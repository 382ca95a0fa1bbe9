#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/common/ScreenSize.h"

namespace hop {

/// The command line of `hopstack sim`.
struct SimOptions {
    std::string scenePath;
    std::string storePath;
    bool memoryStore = false;
    std::vector<std::pair<std::string, int32_t>> storeWrites;
    uint64_t seed = 0;
    /// --seed was given (it wins over the seed an input script was recorded with).
    bool seedGiven = false;
    double frameTime = 1.0 / 60.0;
    /// --display-dt: the game frames run through the fixed-step loop the window and the page
    /// use, fed display frames of this many seconds.
    std::optional<double> displayFrameTime;
    std::optional<int64_t> frames;
    /// --until-finished was given (it is also what runs without --frames).
    bool untilFinished = false;
    /// The most game time one level may take before the run stops.
    double maxSeconds = 600.0;
    /// --max-seconds was given.
    bool maxSecondsGiven = false;
    int32_t levels = 1;
    std::string inputPath;
    std::optional<float> botSkill;
    std::string recordPath;
    std::string dumpPath;
    bool summary = false;
    /// --hash: print the state hash after every frame.
    bool hash = false;
    /// --size: the picture the camera frames (and a shot draws).
    ScreenSize size;

    /// Reads the arguments after "sim"; nullopt with a one-line error on a bad one.
    static std::optional<SimOptions> Parse(const std::vector<std::string>& args,
                                           std::string& error);
};

}  // namespace hop
