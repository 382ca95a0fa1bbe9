#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/serial/SceneFile.h"

namespace hop {

/// What checking a whole scene file found: what a build may leave for later, and the warnings
/// (each with its JSON path, without the file's name).
struct SceneCheck {
    ContentSizes deferrable;
    std::vector<std::string> warnings;
};

/// The record of check for the scene text whose FNV-1a hash is textHash: a line of text for
/// each thing it holds.
std::string WriteCheckRecord(uint64_t textHash, const SceneCheck& check);

/// The check a record holds, if it was written for the text of textHash by this loader and is
/// whole; otherwise nothing, and why holds what is wrong (without the record's name).
std::optional<SceneCheck> ReadCheckRecord(const std::string& record, uint64_t textHash,
                                          std::string& why);

}  // namespace hop
