#include "engine/serial/FileLimits.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace hop {

namespace {

std::string LimitText(uintmax_t bytes) {
    return std::to_string(bytes >> 20) + " MiB";
}

}  // namespace

bool ReadLimitedFile(const std::string& path, const FileLimits& limits, std::string& text,
                     std::string& error) {
    std::error_code fault;
    // A folder opens as a stream that reads nothing, which would parse as malformed JSON.
    if (std::filesystem::is_directory(path, fault)) {
        error = path + ": the " + std::string(limits.what) + " is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the " + limits.what;
        return false;
    }
    uintmax_t size = std::filesystem::file_size(path, fault);
    if (!fault && size > limits.maxBytes) {
        error = path + ": " + std::to_string(size) + " bytes is over the limit of " +
                LimitText(limits.maxBytes) + " for the " + limits.what;
        return false;
    }
    // A file of known size is read with one byte more, which shows it grew since; it and a
    // stream of unknown size (a pipe) are then read no further than one byte past the limit,
    // which the size check refuses.
    auto limit = static_cast<size_t>(limits.maxBytes) + 1;
    size_t want = fault ? limit : static_cast<size_t>(size) + 1;
    text.resize(want);
    in.read(text.data(), static_cast<std::streamsize>(want));
    auto got = static_cast<size_t>(in.gcount());
    if (got == want && want < limit) {
        text.resize(limit);
        in.read(text.data() + got, static_cast<std::streamsize>(limit - got));
        got += static_cast<size_t>(in.gcount());
    }
    text.resize(got);
    return true;
}

bool CheckJsonSize(const std::string& text, const FileLimits& limits, const std::string& label,
                   std::string& error) {
    if (text.size() > limits.maxBytes) {
        error = label + ": " + std::to_string(text.size()) + " bytes is over the limit of " +
                LimitText(limits.maxBytes) + " for the " + limits.what;
        return false;
    }
    // Brackets inside strings do not nest; the parser stops at the first fault, so counting
    // every bracket outside a string up to it never counts fewer than the parser would nest.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limits.maxDepth) {
                error = label + ": line " + std::to_string(line) + ", column " +
                        std::to_string(i - lineStart + 1) + ": nested deeper than " +
                        std::to_string(limits.maxDepth) + " lists and objects, the limit for the " +
                        limits.what;
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return true;
}

}  // namespace hop
