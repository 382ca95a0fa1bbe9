#include "app/common/CommandFlags.h"

#include "engine/serial/JsonValues.h"

namespace hop {

namespace {

const CommandFlag* FindFlag(const std::vector<CommandFlag>& flags, const std::string& name) {
    for (const CommandFlag& flag : flags) {
        if (name == flag.name) {
            return &flag;
        }
    }
    return nullptr;
}

}  // namespace

bool ReadCommandFlags(const std::vector<std::string>& args, const std::vector<CommandFlag>& flags,
                      std::string& error, std::vector<std::string>* others) {
    for (size_t i = 0; i < args.size(); ++i) {
        const CommandFlag* flag = FindFlag(flags, args[i]);
        if (!flag && others) {
            others->push_back(args[i]);
            continue;
        }
        if (!flag) {
            // An argument may hold any byte; the message stays one line.
            error = "unknown option " + Printable(args[i]) + " (see hopstack --help)";
            return false;
        }
        if (flag->takesValue && i + 1 >= args.size()) {
            error = args[i] + " needs a value";
            return false;
        }
        const std::string none;
        if (!flag->take(flag->takesValue ? args[++i] : none, error)) {
            return false;
        }
    }
    return true;
}

bool ParsePathOptions(const std::vector<std::string>& args,
                      const std::vector<std::pair<std::string_view, std::string*>>& table,
                      std::string& error) {
    std::vector<CommandFlag> flags;
    for (const auto& [name, target] : table) {
        flags.push_back({name, true, [target = target](const std::string& value, std::string&) {
                             *target = value;
                             return true;
                         }});
    }
    return ReadCommandFlags(args, flags, error);
}

}  // namespace hop
