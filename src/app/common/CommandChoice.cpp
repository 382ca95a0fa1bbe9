#include "app/common/CommandChoice.h"

namespace hop {

CommandChoice ChooseCommand(std::vector<std::string> args) {
    if (args.empty()) {
        return {Command::Play, {}};
    }
    const std::string& first = args[0];
    if (first == "--help" || first == "-h") {
        return {Command::Help, {}};
    }
    if (first == "--version") {
        return {Command::Version, {}};
    }
    if (first.rfind("--", 0) == 0) {
        return {Command::Play, std::move(args)};
    }
    Command named = first == "play"     ? Command::Play
                    : first == "sim"    ? Command::Sim
                    : first == "shot"   ? Command::Shot
                    : first == "sounds" ? Command::Sounds
                                        : Command::Unknown;
    if (named != Command::Unknown) {
        args.erase(args.begin());
    }
    return {named, std::move(args)};
}

}  // namespace hop
