#include <iostream>
#include <string>
#include <vector>

#include "app/common/CommandChoice.h"
#include "app/common/Usage.h"
#include "app/play/PlayCommand.h"
#include "app/shot/ShotCommand.h"
#include "app/sim/SimRunner.h"
#include "app/sounds/SoundsCommand.h"
#include "engine/platform/BuildVersion.h"

namespace {

constexpr int kBadArguments = 2;

}  // namespace

int main(int argc, char** argv) {
    hop::CommandChoice choice = hop::ChooseCommand({argv + 1, argv + argc});
    switch (choice.command) {
        case hop::Command::Play:
            return hop::RunPlay(choice.args, std::cout, std::cerr);
        case hop::Command::Sim:
            return hop::RunSim(choice.args, std::cout, std::cerr);
        case hop::Command::Shot:
            return hop::RunShot(choice.args, std::cout, std::cerr);
        case hop::Command::Sounds:
            return hop::RunSounds(choice.args, std::cout, std::cerr);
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
