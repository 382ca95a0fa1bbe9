#include <elf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/common/WindowCommand.h"

namespace hop {
namespace {

namespace fs = std::filesystem;

/// The start of the names of the libraries that only a window, GL or an audio device needs.
const std::vector<std::string> kDeviceLibraries = {"libSDL2",    "libGLESv2", "libEGL",    "libGL.",
                                                   "libGLX",     "libOpenGL", "libopenal", "libX11",
                                                   "libwayland", "libasound", "libpulse"};

template <typename T>
T ReadAt(const std::string& bytes, uint64_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) {
        throw std::out_of_range("past the end of the file");
    }
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

/// The libraries a 64-bit ELF executable names for the loader (its DT_NEEDED entries).
std::vector<std::string> NeededLibraries(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    const auto header = ReadAt<Elf64_Ehdr>(bytes, 0);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64) {
        throw std::runtime_error(path + ": not a 64-bit ELF file");
    }
    auto section = [&](uint64_t index) {
        return ReadAt<Elf64_Shdr>(bytes, header.e_shoff + index * header.e_shentsize);
    };
    std::vector<std::string> needed;
    for (uint64_t index = 0; index < header.e_shnum; ++index) {
        const Elf64_Shdr dynamic = section(index);
        if (dynamic.sh_type != SHT_DYNAMIC) {
            continue;
        }
        const Elf64_Shdr names = section(dynamic.sh_link);
        for (uint64_t at = 0; at + sizeof(Elf64_Dyn) <= dynamic.sh_size; at += sizeof(Elf64_Dyn)) {
            const auto entry = ReadAt<Elf64_Dyn>(bytes, dynamic.sh_offset + at);
            if (entry.d_tag == DT_NEEDED) {
                needed.emplace_back(bytes.c_str() + names.sh_offset + entry.d_un.d_val);
            }
        }
    }
    return needed;
}

std::vector<std::string> DeviceLibrariesAmong(const std::vector<std::string>& needed) {
    std::vector<std::string> found;
    for (const std::string& library : needed) {
        for (const std::string& device : kDeviceLibraries) {
            if (library.rfind(device, 0) == 0) {
                found.push_back(library);
            }
        }
    }
    return found;
}

TEST(WindowCommandTest, HeadlessHopstackNeedsNoWindowGlOrAudioLibraryAndTheWindowOneDoes) {
    const std::vector<std::string> headless = NeededLibraries(HOPSTACK_BINARY);
    ASSERT_FALSE(headless.empty());
    EXPECT_EQ(DeviceLibrariesAmong(headless), std::vector<std::string>{})
        << "hopstack sim would load them at start-up";

    const std::vector<std::string> window =
        DeviceLibrariesAmong(NeededLibraries(HOPSTACK_WINDOW_BINARY));
    for (const char* library : {"libSDL2", "libGLESv2", "libopenal"}) {
        EXPECT_TRUE(
            std::any_of(window.begin(), window.end(),
                        [&](const std::string& name) { return name.rfind(library, 0) == 0; }))
            << kWindowExecutable << " links no " << library;
    }
}

struct ProcessRun {
    pid_t pid = 0;
    int status = -1;
    std::string out;
    std::string err;
};

/// A copy of hopstack in a folder of its own, beside a stand-in window executable that prints
/// its process id and each argument it got on a line of its own, and exits with 7.
class WindowCommandForwarding : public testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::copy_file(HOPSTACK_BINARY, folder_ / "hopstack");
        std::ofstream script(folder_ / kWindowExecutable);
        script
            << "#!/bin/sh\necho \"pid $$\"\nfor arg in \"$@\"; do echo \"[$arg]\"; done\nexit 7\n";
        script.close();
        fs::permissions(folder_ / kWindowExecutable, fs::perms::owner_all);
    }

    void TearDown() override { fs::remove_all(folder_); }

    ProcessRun Hopstack(const std::vector<std::string>& args) {
        std::vector<std::string> line = {(folder_ / "hopstack").string()};
        line.insert(line.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& arg : line) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        const std::string outPath = (folder_ / "out.txt").string();
        const std::string errPath = (folder_ / "err.txt").string();
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        ProcessRun run;
        if (posix_spawn(&run.pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
            waitpid(run.pid, &run.status, 0);
        }
        posix_spawn_file_actions_destroy(&files);
        run.out = Text(outPath);
        run.err = Text(errPath);
        return run;
    }

    static std::string Text(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Its own folder, as the release and sanitizer builds may run this test at once.
    fs::path folder_ =
        fs::temp_directory_path() / ("hopstack-window-test-" + std::to_string(getpid()));
};

TEST_F(WindowCommandForwarding,
       PlayShotAndSoundsRunTheWindowExecutableInThisProcessWithTheirArguments) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"play", "--scene", "a b.json", ""},
        {"--record", "r.json", "--store", "p.db"},
        {"shot", "--at", "1,60", "--size", "540x960", "--bot", "1"},
        {"sounds", "--out", "a folder"},
    };
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(args.empty() ? "(none)" : args[0]);
        ProcessRun run = Hopstack(args);
        ASSERT_TRUE(WIFEXITED(run.status)) << run.err;
        EXPECT_EQ(WEXITSTATUS(run.status), 7) << "the window executable's own exit status";
        std::string expected = "pid " + std::to_string(run.pid) + "\n";
        for (const std::string& arg : args) {
            expected += "[" + arg + "]\n";
        }
        EXPECT_EQ(run.out, expected)
            << "the same process, so a signal to hopstack reaches the game";
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(WindowCommandForwarding, AMissingWindowExecutableIsOneLineNamingWhereItWasLookedFor) {
    fs::remove(folder_ / kWindowExecutable);
    for (const char* command : {"play", "shot", "sounds"}) {
        ProcessRun run = Hopstack({command, "--out", "d"});
        ASSERT_TRUE(WIFEXITED(run.status)) << run.err;
        EXPECT_EQ(WEXITSTATUS(run.status), 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "hopstack: " + std::string(command) + " needs " +
                               (folder_ / kWindowExecutable).string() +
                               ", which cannot be run (No such file or directory); hopstack sim "
                               "needs no window\n");
    }
    ProcessRun version = Hopstack({"--version"});
    EXPECT_EQ(WEXITSTATUS(version.status), 0) << "the headless commands need no window executable";
    EXPECT_EQ(version.out.rfind("hopstack ", 0), 0u) << version.out;
}

}  // namespace
}  // namespace hop
