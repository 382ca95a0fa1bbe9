#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hop {

/// One flag of a command line: its name, whether a value follows it, and what it does with it.
struct CommandFlag {
    std::string_view name;
    bool takesValue = true;
    /// Takes the flag's value (empty for a flag without one); false with a one-line error when
    /// the value is not what the flag expects.
    std::function<bool(const std::string& value, std::string& error)> take;
};

/// Reads args flag by flag through flags. A word that is no flag of the table fails with one line
/// naming it, unless others is given: then it goes to others, in order, for another reader.
bool ReadCommandFlags(const std::vector<std::string>& args, const std::vector<CommandFlag>& flags,
                      std::string& error, std::vector<std::string>* others = nullptr);

/// Reads a command line made only of "--flag VALUE" pairs into the strings the table names.
bool ParsePathOptions(const std::vector<std::string>& args,
                      const std::vector<std::pair<std::string_view, std::string*>>& table,
                      std::string& error);

}  // namespace hop
