#pragma once

#include <cstdint>
#include <string>

namespace hop {

class KeyValueStore;

/// Watches a store for progress that did not reach it, so the player is told each time a write
/// fails and once more when everything kept in memory is saved again.
class StoreWatch {
public:
    /// One line for standard error when the store changed since the last look (a new failed
    /// write, or the kept values saved at last); empty otherwise.
    std::string Look(const KeyValueStore& store);
    /// The short notice to show on screen while progress is unsaved; empty while all is saved.
    const std::string& Notice() const { return notice_; }

private:
    uint64_t failuresSeen_ = 0;
    std::string notice_;
};

/// The one line saying how much progress was never saved and why, for a run that ends with
/// values still kept only in memory; empty when nothing is unsaved.
std::string LostProgressLine(const KeyValueStore& store);

}  // namespace hop
