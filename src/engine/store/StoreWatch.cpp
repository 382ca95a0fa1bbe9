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
    if (failures > failuresSeen_) {
        failuresSeen_ = failures;
        notice_ = kUnsavedNotice;
        return "hopstack: progress not saved: " + store.WriteError() + "; " +
               Values(store.UnsavedCount()) + " kept in memory and tried again at the next save";
    }
    if (!notice_.empty() && store.UnsavedCount() == 0) {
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
