#pragma once

#include <cstdint>
#include <string>

namespace hop {

class KeyValueStore;

/// Watches a store for progress that did not reach it, so the player is told each time a write
/// fails and once more when everything kept in memory is saved again, and each time a read fails
/// (the stored value is then kept, not written over).
class StoreWatch {
public:
    /// A line for standard error for each change since the last look (a new failed read or
    /// write, the kept values saved at last), joined by newlines; empty when nothing changed.
    std::string Look(const KeyValueStore& store);
    /// The short notice to show on screen while progress is unsaved or could not be read; empty
    /// while all is saved.
    const std::string& Notice() const { return notice_; }

private:
    std::string LookAtReads(const KeyValueStore& store);
    std::string LookAtWrites(const KeyValueStore& store);

    uint64_t failuresSeen_ = 0;
    uint64_t readFailuresSeen_ = 0;
    std::string notice_;
};

/// The one line saying how much progress was never saved and why, for a run that ends with
/// values still kept only in memory; empty when nothing is unsaved.
std::string LostProgressLine(const KeyValueStore& store);

}  // namespace hop
