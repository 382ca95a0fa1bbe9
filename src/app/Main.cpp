#include <iostream>
#include <string>
#include <vector>

#include "app/play/PlayCommand.h"
#include "app/shot/ShotCommand.h"
#include "app/sim/SimRunner.h"

namespace {

constexpr int kBadArguments = 2;

void PrintUsage(std::ostream& out) {
    out << "usage: hopstack [play] [--scene FILE] [--store FILE] [--record FILE]\n"
           "       hopstack sim [options]\n"
           "       hopstack shot --at FRAME[,FRAME...] [--out DIR] [--size WxH] [sim options]\n"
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
    if (args.empty() || args[0] == "play") {
        if (!args.empty()) {
            args.erase(args.begin());
        }
        return hop::RunPlay(args, std::cout, std::cerr);
    }
    std::cerr << "hopstack: unknown command " << args[0] << "\n";
    PrintUsage(std::cerr);
    return kBadArguments;
}
