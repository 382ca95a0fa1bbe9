#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace hop {

class Scene;

/// How many objects (below its root) and components the content of the placed copy at a JSON
/// path holds.
struct ContentSize {
    std::string path;
    uint64_t objects = 0;
    uint64_t components = 0;
};
using ContentSizes = std::vector<ContentSize>;

/// A scene file read and parsed once; it can be built into a scene again on every reload.
class SceneFile {
public:
    ~SceneFile();
    SceneFile(SceneFile&&) noexcept;
    SceneFile& operator=(SceneFile&&) noexcept;

    /// Reads and parses path; nullptr and a one-line error (naming the file and where) on failure.
    static std::unique_ptr<SceneFile> Read(const std::string& path, std::string& error);
    /// Parses scene JSON held in memory; label names it in errors.
    static std::unique_ptr<SceneFile> Parse(const std::string& text, const std::string& label,
                                            std::string& error);

    /// Builds the file's objects and templates into scene and wakes them in file order. On
    /// failure the scene keeps what was built so far (the caller discards it) and error holds
    /// one line naming the JSON path and the fault. A scene that loads may still add warnings,
    /// one line each, for values that play but most likely are not meant.
    ///
    /// The first build that succeeds builds and checks everything, unless a check record was
    /// taken. Later ones leave the content of placed copies that are inactive at load (the
    /// levels not played) to be built when first needed, numbered and listed as the first build
    /// did; that build checked it already. Warnings are those of checking the whole file.
    bool Build(Scene& scene, std::string& error,
               std::vector<std::string>* warnings = nullptr) const;

    /// The scene's name: the "name" entry, or the file's stem.
    const std::string& Name() const { return name_; }

    /// What checking the whole file found, as text: the content sizes a later build defers and
    /// the warnings, named by the hash of the file's text and the loader's version. "" until a
    /// build has checked the file (or a record was taken).
    std::string CheckRecord() const;
    /// Takes a check record that CheckRecord made for this very text, so that even the first
    /// build leaves the levels not played for later and reports the recorded warnings. One for
    /// other text, another loader or damaged is refused (false): the first build then checks
    /// the whole file as always and warns, once, that the record went unused.
    bool TakeCheckRecord(const std::string& recordText, const std::string& recordLabel);
    /// Where Read looks for a scene file's check record: "scene.json" has "scene.check.txt".
    static std::string CheckRecordPath(const std::string& scenePath);

private:
    SceneFile();
    std::shared_ptr<const nlohmann::ordered_json> document_;
    // What the first successful build (or a record) found to leave for later, and the
    // warnings of checking the whole file; a cache, hence mutable.
    mutable std::shared_ptr<const ContentSizes> deferrable_;
    mutable std::vector<std::string> checkWarnings_;
    // Why a record was refused; told with the first build's warnings, once.
    mutable std::string recordProblem_;
    uint64_t textHash_ = 0;
    std::string label_;
    std::string name_;
};

}  // namespace hop
