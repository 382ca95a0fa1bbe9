#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/common/Usage.h"
#include "app/sim/SimOptions.h"

namespace hop {
namespace {

using Flags = std::set<std::string>;

bool IsFlagLetter(char c) {
    return (c >= 'a' && c <= 'z') || c == '-';
}

/// Every "--word" in text.
Flags FlagsIn(const std::string& text) {
    Flags flags;
    for (size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
        if (at + 2 >= text.size() || text[at + 2] < 'a' || text[at + 2] > 'z') {
            continue;
        }
        size_t end = at + 2;
        while (end < text.size() && IsFlagLetter(text[end])) {
            ++end;
        }
        flags.insert(text.substr(at, end - at));
        at = end - 2;
    }
    return flags;
}

/// The flags of the usage blocks in docs/cli.md: the fenced blocks that begin with "hopstack".
Flags FlagsOfTheCliPage() {
    std::ifstream page(std::string(HOPSTACK_SOURCE_DIR) + "/docs/cli.md");
    std::string line;
    std::string usage;
    bool inBlock = false;
    bool firstLine = false;
    bool isUsage = false;
    while (std::getline(page, line)) {
        if (line.rfind("```", 0) == 0) {
            inBlock = !inBlock;
            firstLine = inBlock;
            continue;
        }
        if (firstLine) {
            isUsage = line.rfind("hopstack ", 0) == 0;
            firstLine = false;
        }
        if (inBlock && isUsage) {
            usage += line + "\n";
        }
    }
    return FlagsIn(usage);
}

// An installed player has the program and its help, not the source's docs: the help names every
// flag, the command-line page names the same, and each of the sim's flags is one it reads.
TEST(UsageTest, HelpAndTheCliPageNameTheSameFlagsAndTheSimReadsItsOwn) {
    const std::string help = UsageText();
    const Flags flags = FlagsIn(help);
    EXPECT_EQ(flags, FlagsOfTheCliPage());
    EXPECT_EQ(help.find("cli.md"), std::string::npos) << help;

    const size_t simPart = help.find("\nsim runs");
    const size_t simEnd = help.find("\nshot runs");
    ASSERT_NE(simPart, std::string::npos);
    ASSERT_NE(simEnd, std::string::npos);
    for (const std::string& flag : FlagsIn(help.substr(simPart, simEnd - simPart))) {
        std::string error;
        SimOptions::Parse({flag}, error);
        EXPECT_EQ(error.find("unknown option"), std::string::npos) << flag << ": " << error;
    }
}

}  // namespace
}  // namespace hop
