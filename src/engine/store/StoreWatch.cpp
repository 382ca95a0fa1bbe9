#include "engine/store/StoreWatch.h"

#include "engine/store/KeyValueStore.h"

namespace hop {

namespace {

constexpr const char* kUnsavedNotice = "Progress not saved - retrying at the next save";
constexpr const char* kUnreadNotice = "Progress not read - kept as it was";

std::string Values(size_t count) {
    return std::to_string(count) + (count == 1 ? " value" : " values");
}

}  // namespace

std::string StoreWatch::Look(const KeyValueStore& store) {
    std::string lines = LookAtReads(store);
    std::string writes = LookAtWrites(store);
    if (!lines.empty() && !writes.empty()) {
        lines += "\n";
    }
    lines += writes;
    // Unsaved progress is the more pressing notice; unread progress shows while nothing is.
    if (notice_.empty() && store.UnreadCount() > 0) {
        notice_ = kUnreadNotice;
    }
    return lines;
}

std::string StoreWatch::LookAtReads(const KeyValueStore& store) {
    const uint64_t failures = store.FailedReads();
    if (failures > readFailuresSeen_) {
        readFailuresSeen_ = failures;
        return "hopstack: progress not read: " + store.ReadError() +
               "; the stored value is kept and not written over";
    }
    if (notice_ == kUnreadNotice && store.UnreadCount() == 0) {
        notice_.clear();
        return "hopstack: progress read again: what could not be read was never stored";
    }
    return {};
}

std::string StoreWatch::LookAtWrites(const KeyValueStore& store) {
    const uint64_t failures = store.FailedWrites();
    const size_t unsaved = store.UnsavedCount();
    if (failures > failuresSeen_) {
        failuresSeen_ = failures;
        if (unsaved == 0) {
            // A later write in the same frame took everything: told, but nothing to show.
            if (notice_ == kUnsavedNotice) {
                notice_.clear();
            }
            return "hopstack: progress saved on a second try after a failed write (" +
                   store.WriteError() + ")";
        }
        notice_ = kUnsavedNotice;
        return "hopstack: progress not saved: " + store.WriteError() + "; " + Values(unsaved) +
               " kept in memory and tried again at the next save";
    }
    if (notice_ == kUnsavedNotice && unsaved == 0) {
        notice_.clear();
        return "hopstack: progress saved again";
    }
    return {};
}

std::string LostProgressLine(const KeyValueStore& store) {
    const size_t unsaved = store.UnsavedCount();
    if (unsaved == 0) {
        return {};
    }
    return "hopstack: progress lost: " + Values(unsaved) + " never reached the store (" +
           store.WriteError() + ")";
}

}  // namespace hop
