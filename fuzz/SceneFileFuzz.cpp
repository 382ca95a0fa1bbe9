// Feeds arbitrary bytes to the scene loader as `hopstack sim --scene` would: parse, build into a
// runtime (every component wakes), then the first frames, where each component starts and the
// armies are laid out, a click of the start button and a tap. A bad file must come back as one
// error line; a file that loads must run without a crash, a leak or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/Runtime.h"
#include "engine/serial/SceneFile.h"
#include "engine/store/MemoryStore.h"
#include "game/Registration.h"

namespace {

constexpr int kFrames = 4;
constexpr double kFrameTime = 1.0 / 60.0;

/// A refused file must say why, in one line.
void RequireOneLine(const std::string& error) {
    if (error.empty() || error.find('\n') != std::string::npos) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (hop::RegisterAllComponents(), true);
    (void)registered;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::unique_ptr<hop::SceneFile> file = hop::SceneFile::Parse(text, "fuzz.json", error);
    if (!file) {
        RequireOneLine(error);
        return 0;
    }
    hop::MemoryStore store;
    hop::Runtime runtime(*file, store, 1);
    if (!runtime.Load(error)) {
        RequireOneLine(error);
        return 0;
    }
    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame == 1) {
            runtime.GetInput().QueueButtonClick("StartGame");
        }
        if (frame == 2) {
            runtime.GetInput().QueuePointerDown({270, 480});
            runtime.GetInput().QueuePointerUp({270, 480});
        }
        if (!runtime.Frame(kFrameTime, error)) {
            break;
        }
    }
    return 0;
}
