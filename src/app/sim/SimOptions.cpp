#include "app/sim/SimOptions.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "app/common/CommandFlags.h"
#include "engine/scene/Clock.h"
#include "engine/serial/JsonValues.h"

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

/// What a flag expects after it, and how its value lands in the options.
struct Flag {
    const char* name;
    bool takesValue;
    /// Stores value; false with a one-line error when it is not what the flag expects.
    bool (*apply)(SimOptions& options, const std::string& value, std::string& error);
};

bool Fail(std::string& error, const char* flag, const std::string& value, const char* expected) {
    // A value may hold any byte; the message stays one line.
    error = std::string(flag) + " " + Printable(value) + ": " + expected;
    return false;
}

bool ApplySet(SimOptions& options, const std::string& text, std::string& error) {
    size_t equals = text.find('=');
    int32_t number = 0;
    if (equals == std::string::npos || equals == 0 ||
        !ParseInteger(text.substr(equals + 1), number)) {
        return Fail(error, "--set", text, "expected KEY=INT with a 32-bit whole number");
    }
    options.storeWrites.emplace_back(text.substr(0, equals), number);
    return true;
}

bool ApplyFrames(SimOptions& options, const std::string& text, std::string& error) {
    int64_t frames = 0;
    if (!ParseInteger(text, frames) || frames < 0) {
        return Fail(error, "--frames", text, "expected a whole number of 0 or more");
    }
    options.frames = frames;
    return true;
}

bool ApplyBot(SimOptions& options, const std::string& text, std::string& error) {
    double skill = 0.0;
    if (!ParseNumber(text, skill) || skill < 0.0 || skill > 1.0) {
        return Fail(error, "--bot", text, "expected a skill from 0 to 1");
    }
    options.botSkill = static_cast<float>(skill);
    return true;
}

const Flag kFlags[] = {
    {"--scene", true,
     [](SimOptions& o, const std::string& v, std::string&) {
         o.scenePath = v;
         return true;
     }},
    {"--store", true,
     [](SimOptions& o, const std::string& v, std::string&) {
         o.storePath = v;
         return true;
     }},
    {"--memory-store", false,
     [](SimOptions& o, const std::string&, std::string&) {
         o.memoryStore = true;
         return true;
     }},
    {"--set", true, ApplySet},
    {"--seed", true,
     [](SimOptions& o, const std::string& v, std::string& e) {
         o.seedGiven = true;
         return ParseInteger(v, o.seed) ||
                Fail(e, "--seed", v, "expected a whole number of 0 or more");
     }},
    {"--dt", true,
     [](SimOptions& o, const std::string& v, std::string& e) {
         return (ParseNumber(v, o.frameTime) && o.frameTime > 0.0 &&
                 o.frameTime <= Clock::kMaxFrameTime) ||
                Fail(e, "--dt", v, "expected seconds above 0 and at most 1/3");
     }},
    {"--display-dt", true,
     [](SimOptions& o, const std::string& v, std::string& e) {
         double seconds = 0.0;
         if (!ParseNumber(v, seconds) || seconds <= 0.0) {
             return Fail(e, "--display-dt", v, "expected seconds above 0");
         }
         o.displayFrameTime = seconds;
         return true;
     }},
    {"--frames", true, ApplyFrames},
    {"--until-finished", false,
     [](SimOptions& o, const std::string&, std::string&) {
         o.untilFinished = true;
         return true;
     }},
    {"--max-seconds", true,
     [](SimOptions& o, const std::string& v, std::string& e) {
         o.maxSecondsGiven = true;
         return (ParseNumber(v, o.maxSeconds) && o.maxSeconds > 0.0) ||
                Fail(e, "--max-seconds", v, "expected seconds above 0");
     }},
    {"--levels", true,
     [](SimOptions& o, const std::string& v, std::string& e) {
         return (ParseInteger(v, o.levels) && o.levels >= 1) ||
                Fail(e, "--levels", v, "expected a whole number of 1 or more");
     }},
    {"--input", true,
     [](SimOptions& o, const std::string& v, std::string&) {
         o.inputPath = v;
         return true;
     }},
    {"--bot", true, ApplyBot},
    {"--record", true,
     [](SimOptions& o, const std::string& v, std::string&) {
         o.recordPath = v;
         return true;
     }},
    {"--dump", true,
     [](SimOptions& o, const std::string& v, std::string&) {
         o.dumpPath = v;
         return true;
     }},
    {"--hash", false,
     [](SimOptions& o, const std::string&, std::string&) {
         o.hash = true;
         return true;
     }},
    {"--size", true,
     [](SimOptions& o, const std::string& v, std::string& e) {
         std::optional<ScreenSize> size = ScreenSize::Parse("--size", v, e);
         o.size = size.value_or(o.size);
         return size.has_value();
     }},
    {"--summary", false,
     [](SimOptions& o, const std::string&, std::string&) {
         o.summary = true;
         return true;
     }},
};

/// The error for options that each parse but do not go together, or "" when they do.
std::string Conflict(const SimOptions& options) {
    if (options.memoryStore && !options.storePath.empty()) {
        return "--store and --memory-store exclude each other";
    }
    if (options.frames && (options.untilFinished || options.maxSecondsGiven)) {
        return "--frames excludes --until-finished and --max-seconds";
    }
    if (options.frames && options.levels > 1) {
        return "--frames excludes --levels";
    }
    return "";
}

}  // namespace

std::optional<SimOptions> SimOptions::Parse(const std::vector<std::string>& args,
                                            std::string& error) {
    SimOptions options;
    std::vector<CommandFlag> flags;
    for (const Flag& flag : kFlags) {
        flags.push_back(
            {flag.name, flag.takesValue,
             [&options, apply = flag.apply](const std::string& value, std::string& fault) {
                 return apply(options, value, fault);
             }});
    }
    if (!ReadCommandFlags(args, flags, error)) {
        return std::nullopt;
    }
    error = Conflict(options);
    if (!error.empty()) {
        return std::nullopt;
    }
    return options;
}

}  // namespace hop
