#include "app/sim/SimOptions.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/scene/Clock.h"

namespace hop {

namespace {

template <class T>
bool ParseInteger(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [next, fault] = std::from_chars(text.data(), end, out);
    return fault == std::errc() && next == end && !text.empty();
}

bool ParseNumber(const std::string& text, double& out) {
    size_t used = 0;
    try {
        out = std::stod(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size() && std::isfinite(out);
}

}  // namespace

std::optional<SimOptions> SimOptions::Parse(const std::vector<std::string>& args,
                                            std::string& error) {
    SimOptions options;
    bool untilFinished = false;
    bool maxSecondsGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (flag == "--scene") {
            if (!value(options.scenePath))
                return std::nullopt;
        } else if (flag == "--store") {
            if (!value(options.storePath))
                return std::nullopt;
        } else if (flag == "--memory-store") {
            options.memoryStore = true;
        } else if (flag == "--set") {
            if (!value(text))
                return std::nullopt;
            size_t equals = text.find('=');
            int32_t number = 0;
            if (equals == std::string::npos || equals == 0 ||
                !ParseInteger(text.substr(equals + 1), number)) {
                error = "--set " + text + ": expected KEY=INT with a 32-bit whole number";
                return std::nullopt;
            }
            options.storeWrites.emplace_back(text.substr(0, equals), number);
        } else if (flag == "--seed") {
            if (!value(text))
                return std::nullopt;
            if (!ParseInteger(text, options.seed)) {
                error = "--seed " + text + ": expected a whole number of 0 or more";
                return std::nullopt;
            }
        } else if (flag == "--dt") {
            if (!value(text))
                return std::nullopt;
            if (!ParseNumber(text, options.frameTime) || options.frameTime <= 0.0 ||
                options.frameTime > Clock::kMaxFrameTime) {
                error = "--dt " + text + ": expected seconds above 0 and at most 1/3";
                return std::nullopt;
            }
        } else if (flag == "--frames") {
            if (!value(text))
                return std::nullopt;
            int64_t frames = 0;
            if (!ParseInteger(text, frames) || frames < 0) {
                error = "--frames " + text + ": expected a whole number of 0 or more";
                return std::nullopt;
            }
            options.frames = frames;
        } else if (flag == "--until-finished") {
            untilFinished = true;
        } else if (flag == "--max-seconds") {
            if (!value(text))
                return std::nullopt;
            if (!ParseNumber(text, options.maxSeconds) || options.maxSeconds <= 0.0) {
                error = "--max-seconds " + text + ": expected seconds above 0";
                return std::nullopt;
            }
            maxSecondsGiven = true;
        } else if (flag == "--levels") {
            if (!value(text))
                return std::nullopt;
            if (!ParseInteger(text, options.levels) || options.levels < 1) {
                error = "--levels " + text + ": expected a whole number of 1 or more";
                return std::nullopt;
            }
        } else if (flag == "--input") {
            if (!value(options.inputPath))
                return std::nullopt;
        } else if (flag == "--bot") {
            if (!value(text))
                return std::nullopt;
            double skill = 0.0;
            if (!ParseNumber(text, skill) || skill < 0.0 || skill > 1.0) {
                error = "--bot " + text + ": expected a skill from 0 to 1";
                return std::nullopt;
            }
            options.botSkill = static_cast<float>(skill);
        } else if (flag == "--record") {
            if (!value(options.recordPath))
                return std::nullopt;
        } else if (flag == "--dump") {
            if (!value(options.dumpPath))
                return std::nullopt;
        } else if (flag == "--summary") {
            options.summary = true;
        } else {
            error = "unknown option " + flag + " (see docs/cli.md)";
            return std::nullopt;
        }
    }
    if (options.memoryStore && !options.storePath.empty()) {
        error = "--store and --memory-store exclude each other";
        return std::nullopt;
    }
    if (options.frames && (untilFinished || maxSecondsGiven)) {
        error = "--frames excludes --until-finished and --max-seconds";
        return std::nullopt;
    }
    if (options.frames && options.levels > 1) {
        error = "--frames excludes --levels";
        return std::nullopt;
    }
    return options;
}

}  // namespace hop
