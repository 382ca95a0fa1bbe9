#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/common/CommandChoice.h"
#include "app/play/PlayCommand.h"

namespace hop {
namespace {

TEST(CommandChoiceTest, TheFirstArgumentPicksTheCommandAndAnOptionMeansPlay) {
    struct Case {
        std::vector<std::string> args;
        Command command;
        std::vector<std::string> passed;
    };
    const std::vector<Case> cases = {
        {{}, Command::Play, {}},
        {{"play", "--store", "p.db"}, Command::Play, {"--store", "p.db"}},
        {{"--record", "r.json"}, Command::Play, {"--record", "r.json"}},
        {{"--store", "p.db", "--scene", "s.json"},
         Command::Play,
         {"--store", "p.db", "--scene", "s.json"}},
        {{"--scene", "sim"}, Command::Play, {"--scene", "sim"}},
        {{"sim", "--frames", "3"}, Command::Sim, {"--frames", "3"}},
        {{"shot", "--at", "1"}, Command::Shot, {"--at", "1"}},
        {{"sounds", "--out", "d"}, Command::Sounds, {"--out", "d"}},
        {{"--help"}, Command::Help, {}},
        {{"-h", "sim"}, Command::Help, {}},
        {{"--version"}, Command::Version, {}},
        {{"sim", "--version"}, Command::Sim, {"--version"}},
        {{"simulate"}, Command::Unknown, {"simulate"}},
        {{"-record", "r.json"}, Command::Unknown, {"-record", "r.json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
        CommandChoice choice = ChooseCommand(c.args);
        EXPECT_EQ(choice.command, c.command);
        EXPECT_EQ(choice.args, c.passed);
    }
}

// Play reads the options it was handed as its own: a bad one is refused by play's parser, before
// any window opens.
TEST(CommandChoiceTest, OptionsWithoutACommandReachPlaysParser) {
    CommandChoice choice = ChooseCommand({"--record"});
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunPlay(choice.args, out, err), 2);
    EXPECT_EQ(err.str(), "hopstack play: --record needs a value\n");
    // A recording that could only fail to be written at the end of a session is refused first.
    err.str("");
    EXPECT_EQ(RunPlay({"--record", HOPSTACK_SOURCE_DIR}, out, err), 2);
    EXPECT_EQ(err.str(), std::string("hopstack play: --record ") + HOPSTACK_SOURCE_DIR +
                             ": is a folder, not a file to write\n");
}

}  // namespace
}  // namespace hop
