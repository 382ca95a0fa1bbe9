#include "engine/platform/web/WebPage.h"

#include <emscripten.h>

// A page without a failure panel still shows the error in the console.
// clang-format off
EM_JS(void, HopShowPageFailure, (const char* kind, const char* error), {
    var text = UTF8ToString(error);
    console.error('hopstack: ' + text);
    if (typeof window.hopShowFailure === 'function') {
        window.hopShowFailure(UTF8ToString(kind), text);
    }
});
// clang-format on

namespace hop {

namespace {

const char* KindName(PageFailure failure) {
    switch (failure) {
        case PageFailure::Scene:
            return "scene";
        case PageFailure::Graphics:
            return "graphics";
        case PageFailure::Game:
            return "game";
    }
    return "game";
}

}  // namespace

void ShowPageFailure(PageFailure failure, const std::string& error) {
    HopShowPageFailure(KindName(failure), error.c_str());
}

}  // namespace hop
