#include "engine/platform/web/WebAudio.h"

#include <emscripten.h>

// Emscripten's OpenAL keeps one Web Audio context per OpenAL context in AL.contexts.
// clang-format off
EM_JS(void, HopSetWebAudioRunning, (int running), {
    if (typeof AL === 'undefined') {
        return;
    }
    for (var id in AL.contexts) {
        var audio = AL.contexts[id].audioCtx;
        if (running && audio.state === 'suspended') {
            audio.resume().catch(function() {});
        } else if (!running && audio.state === 'running') {
            audio.suspend().catch(function() {});
        }
    }
});
// clang-format on

namespace hop {

void ResumeWebAudio() {
    HopSetWebAudioRunning(1);
}

void SuspendWebAudio() {
    HopSetWebAudioRunning(0);
}

}  // namespace hop
