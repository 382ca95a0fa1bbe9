#pragma once

#include <string>
#include <vector>

namespace hop {

/// What the hopstack executable was asked to do.
enum class Command { Play, Sim, Shot, Sounds, Help, Version, Unknown };

/// A command line split into its command and the arguments that command reads.
struct CommandChoice {
    /// The command the first argument names.
    Command command = Command::Play;
    /// The arguments after the command's name (all of them when play was implied).
    std::vector<std::string> args;
};

/// Reads the first argument: "sim", "shot", "sounds", "play", "--help", "-h" or "--version";
/// none at all, or an option (it starts with "--"), means play with every argument as its own.
CommandChoice ChooseCommand(std::vector<std::string> args);

}  // namespace hop
