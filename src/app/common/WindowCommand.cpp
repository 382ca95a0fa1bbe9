#include "app/common/WindowCommand.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <vector>

#include "app/common/AppFiles.h"

namespace hop {

namespace {

constexpr int kBadFile = 2;

}  // namespace

std::string WindowExecutablePath() {
    std::filesystem::path folder = ExecutableFolder();
    return folder.empty() ? std::string() : (folder / kWindowExecutable).string();
}

int RunWindowCommand(const char* command, char** argv, std::ostream& err) {
    std::string path = WindowExecutablePath();
    // Never a bare name: that would run whatever hopstack-window the current folder holds.
    if (path.empty()) {
        err << "hopstack: " << command << " needs " << kWindowExecutable
            << " from hopstack's own folder, which /proc/self/exe does not give\n";
        return kBadFile;
    }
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
