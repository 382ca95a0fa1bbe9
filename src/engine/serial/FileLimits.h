#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace hop {

/// How large and how deep an input file may be before it is read any further.
struct FileLimits {
    /// What the file is, in messages ("scene file", "input script").
    const char* what;
    /// Most bytes the file may hold.
    uintmax_t maxBytes;
    /// Most lists and objects nested inside each other.
    int maxDepth;
};

/// A scene file: 80 times the game's own, and nested four times as deep as it is.
inline constexpr FileLimits kSceneFileLimits{"scene file", 4u << 20, 64};
/// A scene file's check record: lines of text, one a level and one a warning; nothing nests.
inline constexpr FileLimits kCheckRecordLimits{"scene check record", 1u << 20, 0};
/// An input script: a recording of many long levels; an event nests three deep.
inline constexpr FileLimits kScriptFileLimits{"input script", 16u << 20, 16};

/// Most objects a scene file may build, templates and their placed copies counted: 30 times
/// the game's own scene. Objects made while playing (units, blocks) are not counted.
inline constexpr int64_t kMaxSceneObjects = 20000;
/// Most components a scene file may build.
inline constexpr int64_t kMaxSceneComponents = 40000;
/// Most values (numbers, strings, lists, ...) the fields of every built component may hold
/// together: each placed copy of a template holds its own, so copies of a template with large
/// fields are bounded here and not only by the file's size.
inline constexpr int64_t kMaxSceneFieldValues = 2000000;
/// Most notes one sound clip may have: each is synthesised over the whole of its length.
inline constexpr size_t kMaxClipNotes = 256;
/// Most events an input script may hold: a frame time and a press in every frame of over an
/// hour of play.
inline constexpr size_t kMaxScriptEvents = 500000;

/// Reads the file at path into text; false with one line naming the path when it cannot be
/// opened, is a folder, or is larger than limits allow.
bool ReadLimitedFile(const std::string& path, const FileLimits& limits, std::string& text,
                     std::string& error);

/// Checks JSON text against limits without parsing it, so that nothing deeper than the limit
/// ever reaches the recursive parse; false with one line (after label) naming the limit and the
/// line and column of the first list or object past it.
bool CheckJsonSize(const std::string& text, const FileLimits& limits, const std::string& label,
                   std::string& error);

}  // namespace hop
