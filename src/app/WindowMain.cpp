#include <iostream>
#include <string>
#include <vector>

#include "app/common/CommandChoice.h"
#include "app/play/PlayCommand.h"
#include "app/shot/ShotCommand.h"
#include "app/sounds/SoundsCommand.h"

namespace {

constexpr int kBadArguments = 2;

}  // namespace

// hopstack runs this with its own command line for the commands that need a window, GL or an
// audio device; it reads that line the same way.
int main(int argc, char** argv) {
    hop::CommandChoice choice = hop::ChooseCommand({argv + 1, argv + argc});
    switch (choice.command) {
        case hop::Command::Play:
            return hop::RunPlay(choice.args, std::cout, std::cerr);
        case hop::Command::Shot:
            return hop::RunShot(choice.args, std::cout, std::cerr);
        case hop::Command::Sounds:
            return hop::RunSounds(choice.args, std::cout, std::cerr);
        default:
            break;
    }
    std::cerr << "hopstack-window: runs hopstack's play, shot and sounds; run the others as "
                 "hopstack (see hopstack --help)\n";
    return kBadArguments;
}
