#include "engine/store/StoreWatch.h"

#include "engine/store/KeyValueStore.h"

namespace hop {

namespace {

constexpr const char* kUnsavedNotice = "Progress not saved - retrying at the next save";

std::string Values(size_t count) {
    return std::to_string(count) + (count == 1 ? " value" : " values");
}

}  // namespace

std::string StoreWatch::Look(const KeyValueStore& store) {
    const uint64_t failures = store.FailedWrites();
    const size_t unsaved = store.UnsavedCount();
    if (failures > failuresSeen_) {
        failuresSeen_ = failures;
        if (unsaved == 0) {
            // A later write in the same frame took everything: told, but nothing to show.
            notice_.clear();
            return "hopstack: progress saved on a second try after a failed write (" +
                   store.WriteError() + ")";
        }
        notice_ = kUnsavedNotice;
        return "hopstack: progress not saved: " + store.WriteError() + "; " + Values(unsaved) +
               " kept in memory and tried again at the next save";
    }
    if (!notice_.empty() && unsaved == 0) {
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
