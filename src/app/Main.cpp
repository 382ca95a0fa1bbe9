#include <iostream>
#include <string>
#include <vector>

#include "app/common/CommandChoice.h"
#include "app/common/Usage.h"
#include "app/common/WindowCommand.h"
#include "app/sim/SimRunner.h"
#include "engine/platform/BuildVersion.h"

namespace {

constexpr int kBadArguments = 2;

}  // namespace

// The headless commands run here; play, shot and sounds run in the window executable beside this
// one, so that a sim or a --version loads no window, GL or audio library.
int main(int argc, char** argv) {
    hop::CommandChoice choice = hop::ChooseCommand({argv + 1, argv + argc});
    switch (choice.command) {
        case hop::Command::Play:
            return hop::RunWindowCommand("play", argv, std::cerr);
        case hop::Command::Shot:
            return hop::RunWindowCommand("shot", argv, std::cerr);
        case hop::Command::Sounds:
            return hop::RunWindowCommand("sounds", argv, std::cerr);
        case hop::Command::Sim:
            return hop::RunSim(choice.args, std::cout, std::cerr);
        case hop::Command::Help:
            std::cout << hop::UsageText();
            return 0;
        case hop::Command::Version:
            std::cout << "hopstack " << hop::BuildVersion() << "\n";
            return 0;
        case hop::Command::Unknown:
            break;
    }
    std::cerr << "hopstack: unknown command " << choice.args[0] << " (see hopstack --help)\n";
    return kBadArguments;
}
