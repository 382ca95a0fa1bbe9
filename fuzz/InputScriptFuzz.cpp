// Feeds arbitrary bytes to the input-script loader as `hopstack sim --input` would. A bad script
// must come back as one error line; a good one must write back (as --record does) to text that
// reads as the same seed, scene and events.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/sim/InputScript.h"

namespace {

bool SameEvent(const hop::ScriptEvent& a, const hop::ScriptEvent& b) {
    return a.frame == b.frame && a.kind == b.kind && a.atCentre == b.atCentre && a.x == b.x &&
           a.y == b.y && a.operation == b.operation && a.frameTime == b.frameTime;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<hop::InputScript> script = hop::InputScript::Parse(text, "fuzz.json", error);
    if (!script) {
        if (error.empty() || error.find('\n') != std::string::npos) {
            __builtin_trap();
        }
        return 0;
    }
    std::optional<hop::InputScript> again =
        hop::InputScript::Parse(script->ToJson(), "written.json", error);
    if (!again || again->events.size() != script->events.size() || again->seed != script->seed ||
        again->sceneHash != script->sceneHash) {
        __builtin_trap();
    }
    for (size_t i = 0; i < script->events.size(); ++i) {
        if (!SameEvent(script->events[i], again->events[i])) {
            __builtin_trap();
        }
    }
    return 0;
}
