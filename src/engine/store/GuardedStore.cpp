#include "engine/store/GuardedStore.h"

namespace hop {

StoredInt GuardedStore::Read(std::string_view key) {
    const auto kept = unsaved_.find(key);
    if (kept != unsaved_.end()) {
        return {ReadStatus::Found, kept->second};
    }
    std::string error;
    const StoredInt stored = ReadStored(key, error);
    const auto unread = unread_.find(key);
    if (stored.status == ReadStatus::Failed) {
        ++failedReads_;
        readError_ = error;
        if (unread == unread_.end()) {
            unread_.emplace(std::string(key), error);
        } else {
            unread->second = error;
        }
        return {ReadStatus::Failed, 0};
    }
    if (stored.status == ReadStatus::Missing && unread != unread_.end()) {
        unread_.erase(unread);
    }
    return stored;
}

void GuardedStore::SetInt(std::string_view key, int32_t value) {
    const auto kept = unsaved_.find(key);
    if (kept != unsaved_.end()) {
        kept->second = value;
    } else {
        unsaved_.emplace(std::string(key), value);
    }
    const uint64_t failuresBefore = failedWrites_;
    if (Flush() || failedWrites_ != failuresBefore) {
        return;
    }
    const auto unread = unread_.find(key);
    if (unread != unread_.end()) {
        ++failedWrites_;
        writeError_ = std::string(key) + " is left as stored, since reading it failed (" +
                      unread->second + ")";
    }
}

bool GuardedStore::Flush() {
    bool allSaved = true;
    // Stops at the first refusal: a held lock would make every further write wait out the
    // storage's busy timeout as well, and the rest is tried again at the next write anyway.
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        if (HeldBack(it->first)) {
            allSaved = false;
            ++it;
            continue;
        }
        std::string error;
        if (!WriteStored(it->first, it->second, error)) {
            ++failedWrites_;
            writeError_ = error;
            return false;
        }
        it = unsaved_.erase(it);
    }
    return allSaved;
}

bool GuardedStore::HeldBack(std::string_view key) {
    const auto unread = unread_.find(key);
    if (unread == unread_.end()) {
        return false;
    }
    // Only a key now read as never stored may be written: the 0 the game was given was true.
    std::string error;
    if (ReadStored(key, error).status != ReadStatus::Missing) {
        return true;
    }
    unread_.erase(unread);
    return false;
}

std::vector<std::pair<std::string, int32_t>> GuardedStore::All() {
    // Values kept in memory go in first: emplace keeps them over the older stored values.
    std::map<std::string, int32_t, std::less<>> merged(unsaved_);
    for (auto& [key, value] : ListStored()) {
        merged.emplace(std::move(key), value);
    }
    return {merged.begin(), merged.end()};
}

}  // namespace hop
