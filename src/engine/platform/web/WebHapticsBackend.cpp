#include "engine/platform/web/WebHapticsBackend.h"

#include <emscripten.h>

#include <array>

// clang-format off
EM_JS(void, HopVibrate, (const int* milliseconds, int count), {
    if (typeof navigator.vibrate !== 'function') {
        return;
    }
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) {
        return;
    }
    var pattern = [];
    for (var i = 0; i < count; ++i) {
        pattern.push(HEAP32[(milliseconds >> 2) + i]);
    }
    navigator.vibrate(pattern);
});
// clang-format on

namespace hop {

namespace {

/// Up to five alternating on and off times in milliseconds, as navigator.vibrate takes them.
struct WebPattern {
    std::array<int, 5> milliseconds;
    int count;
};

/// Short ticks for selection and light taps, a firmer buzz for medium, and rhythms for the
/// outcomes, so each feels like the device pattern it stands for.
WebPattern PatternFor(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Classic:
            return {{200}, 1};
        case HapticPattern::Selection:
            return {{8}, 1};
        case HapticPattern::Light:
            return {{15}, 1};
        case HapticPattern::Medium:
            return {{30}, 1};
        case HapticPattern::Warning:
            return {{30, 80, 30}, 3};
        case HapticPattern::Success:
            return {{20, 60, 40}, 3};
        case HapticPattern::Failure:
            return {{40, 60, 40, 60, 60}, 5};
    }
    return {{200}, 1};
}

void Send(const WebPattern& pattern) {
    HopVibrate(pattern.milliseconds.data(), pattern.count);
}

}  // namespace

void WebHapticsBackend::Play(HapticPattern pattern, bool) {
    // The browser can make every pattern, so it never needs the plain fallback.
    Send(PatternFor(pattern));
}

void WebHapticsBackend::Vibrate() {
    Send(PatternFor(HapticPattern::Classic));
}

}  // namespace hop
