#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hop {

/// One scripted happening: a press (pointer down and up) at a point or at the screen centre, a
/// pointer going down or up alone (recorded from windowed play), a click of an on-screen button
/// by its operation, or the time a frame took.
struct ScriptEvent {
    enum class Kind { Press, Down, Up, Button, FrameTime };

    int64_t frame = 0;
    Kind kind = Kind::Press;
    bool atCentre = false;
    float x = 0.0f;
    float y = 0.0f;
    std::string operation;
    double frameTime = 0.0;
};

/// A replayable list of input events, in frame order, with what it was recorded with.
struct InputScript {
    /// The build that made the recording (`BuildVersion`), "" if the script does not say.
    std::string version;
    /// The seed of the random numbers the run was recorded with, if the script says.
    std::optional<uint64_t> seed;
    /// The hash of the recorded scene file's bytes (`HashFileContents`), "" if the script does
    /// not say.
    std::string sceneHash;
    std::vector<ScriptEvent> events;

    /// Reads a script file; nullopt with a one-line error naming the file and entry on failure.
    static std::optional<InputScript> Read(const std::string& path, std::string& error);
    /// Parses script JSON text; label names it in errors.
    static std::optional<InputScript> Parse(const std::string& text, const std::string& label,
                                            std::string& error);
    /// The script as JSON text, in the format Read takes: an object with the version, the seed, the
    /// scene and the events when it knows any of the three, else the bare list of events.
    std::string ToJson() const;
};

}  // namespace hop
