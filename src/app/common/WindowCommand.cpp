#include "app/common/WindowCommand.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <vector>

#include "app/common/AppFiles.h"

namespace hop {

namespace {

constexpr int kBadFile = 2;

}  // namespace

std::string WindowExecutablePath() {
    return (ExecutableFolder() / kWindowExecutable).string();
}

int RunWindowCommand(const char* command, char** argv, std::ostream& err) {
    std::string path = WindowExecutablePath();
    std::vector<char*> args = {path.data()};
    for (char** arg = argv + 1; *arg; ++arg) {
        args.push_back(*arg);
    }
    args.push_back(nullptr);
    std::cout.flush();
    execv(path.c_str(), args.data());
    err << "hopstack: " << command << " needs " << path << ", which cannot be run ("
        << std::strerror(errno) << "); hopstack sim needs no window\n";
    return kBadFile;
}

}  // namespace hop
