#include <iostream>
#include <string>
#include <vector>

#include "app/shot/ShotCommand.h"
#include "app/sim/SimRunner.h"

namespace {

constexpr int kBadArguments = 2;

void PrintUsage(std::ostream& out) {
    out << "usage: hopstack sim [options]\n"
           "       hopstack shot --at FRAME[,FRAME...] [--out DIR] [sim options]\n"
           "(see docs/cli.md)\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "sim") {
        args.erase(args.begin());
        return hop::RunSim(args, std::cout, std::cerr);
    }
    if (!args.empty() && args[0] == "shot") {
        args.erase(args.begin());
        return hop::RunShot(args, std::cout, std::cerr);
    }
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        PrintUsage(std::cout);
        return 0;
    }
    std::cerr << "hopstack: "
              << (args.empty() ? "the windowed game is not built yet; try `hopstack sim --summary`"
                               : "unknown command " + args[0])
              << "\n";
    PrintUsage(std::cerr);
    return kBadArguments;
}
