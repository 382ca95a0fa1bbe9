#include "engine/serial/SceneCheckRecord.h"

#include <charconv>
#include <string_view>

#include "common/Fnv1a.h"

namespace hop {

namespace {

/// The first line, with the version of the loader: it goes up whenever the loader would number
/// or defer the same text differently, so that a record made by an older loader is never used.
constexpr std::string_view kHeading = "hopstack scene check 1";

/// The hash of what a record holds, which guards its counts against a damaged file. Every
/// text goes in with its length, so neighbouring values cannot run into each other.
std::string Seal(uint64_t textHash, const SceneCheck& check) {
    uint64_t hash = Fnv1a64(kHeading);
    hash = Fnv1a64(&textHash, sizeof textHash, hash);
    auto text = [&hash](const std::string& value) {
        uint64_t size = value.size();
        hash = Fnv1a64(&size, sizeof size, hash);
        hash = Fnv1a64(value.data(), value.size(), hash);
    };
    for (const ContentSize& size : check.deferrable) {
        text(size.path);
        hash = Fnv1a64(&size.objects, sizeof size.objects, hash);
        hash = Fnv1a64(&size.components, sizeof size.components, hash);
    }
    for (const std::string& warning : check.warnings) {
        text(warning);
    }
    return Fnv1a64Text(hash);
}

/// Takes a count and the space after it off the front of line.
bool TakeCount(std::string_view& line, uint64_t& count) {
    auto [end, fault] = std::from_chars(line.data(), line.data() + line.size(), count);
    if (fault != std::errc() || end == line.data() + line.size() || *end != ' ') {
        return false;
    }
    line.remove_prefix(static_cast<size_t>(end - line.data()) + 1);
    return true;
}

/// A "defer OBJECTS COMPONENTS PATH" line's counts and path.
bool ReadDeferral(std::string_view line, ContentSize& size) {
    if (!TakeCount(line, size.objects) || !TakeCount(line, size.components) || line.empty()) {
        return false;
    }
    size.path = std::string(line);
    return true;
}

}  // namespace

std::string WriteCheckRecord(uint64_t textHash, const SceneCheck& check) {
    std::string record = std::string(kHeading) + "\nscene ";
    record += Fnv1a64Text(textHash);
    record += "\n";
    for (const ContentSize& size : check.deferrable) {
        record += "defer " + std::to_string(size.objects) + " " + std::to_string(size.components) +
                  " " + size.path + "\n";
    }
    for (const std::string& warning : check.warnings) {
        record += "warning " + warning + "\n";
    }
    return record + "seal " + Seal(textHash, check) + "\n";
}

std::optional<SceneCheck> ReadCheckRecord(const std::string& record, uint64_t textHash,
                                          std::string& why) {
    std::string_view rest = record;
    auto nextLine = [&rest](std::string_view& line) {
        size_t end = rest.find('\n');
        if (end == std::string_view::npos) {
            return false;
        }
        line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        return true;
    };
    // Takes prefix off the front of line, if it starts with it.
    auto take = [](std::string_view& line, std::string_view prefix) {
        if (line.substr(0, prefix.size()) != prefix) {
            return false;
        }
        line.remove_prefix(prefix.size());
        return true;
    };
    const char* fault = nullptr;
    std::string_view line;
    if (!nextLine(line) || !take(line, "hopstack scene check ")) {
        fault = "not a check record (its first line does not begin \"hopstack scene check\")";
    } else if (line != kHeading.substr(kHeading.rfind(' ') + 1)) {
        fault = "made by another version of the loader";
    } else if (!nextLine(line) || !take(line, "scene ") || line != Fnv1a64Text(textHash)) {
        fault = "made for other text than this scene file's";
    }
    SceneCheck check;
    std::string_view seal;
    while (!fault && seal.empty() && nextLine(line)) {
        if (take(line, "defer ")) {
            ContentSize& size = check.deferrable.emplace_back();
            if (!ReadDeferral(line, size)) {
                break;
            }
        } else if (take(line, "warning ")) {
            check.warnings.emplace_back(line);
        } else if (!take(line, "seal ") || line.empty()) {
            break;
        } else {
            seal = line;
        }
    }
    if (!fault && (seal.empty() || !rest.empty() || seal != Seal(textHash, check))) {
        fault = "damaged (what it holds does not match its seal)";
    }
    if (fault) {
        why = fault;
        return std::nullopt;
    }
    return check;
}

}  // namespace hop
