#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hop {

/// Reads a command line made only of "--flag VALUE" pairs into the strings the table names; an
/// unknown flag or a flag without its value fails with error set.
inline bool ParsePathOptions(const std::vector<std::string>& args,
                             const std::vector<std::pair<std::string_view, std::string*>>& table,
                             std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string* target = nullptr;
        for (const auto& [flag, value] : table) {
            if (args[i] == flag) {
                target = value;
            }
        }
        if (!target) {
            error = "unknown option " + args[i] + " (see docs/cli.md)";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = args[i] + " needs a value";
            return false;
        }
        *target = args[++i];
    }
    return true;
}

}  // namespace hop
