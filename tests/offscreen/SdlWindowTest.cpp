/*
 * Drives a real offscreen window to check how it feeds the game. Mouse events pushed onto SDL's
 * queue travel through Pump into an Input, and Poll then exposes them as one frame's pointer
 * state. A second test opens a window under different environment values and reads its reduced
 * motion preference.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/desktop/SdlWindow.h"

namespace hop {
namespace {

// A failed assertion here returns from this helper only; the calling test carries on.
void PushMouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST(SdlWindowTest, ClickWithinOneFrameReachesTheGameAsAPressThenARelease) {
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(90, 160, true, error);
    ASSERT_NE(window, nullptr) << error;
    Input input;
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
    PushMouseButton(SDL_MOUSEBUTTONUP, 30, 40);
    ASSERT_TRUE(window->Pump(input));
    EXPECT_FLOAT_EQ(input.ScreenSize().x, static_cast<float>(window->Width()));
    input.Poll();
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_FALSE(input.PointerWentUp()) << "the press is a frame of its own";
    // Nothing was pushed since the first Pump, so the release seen now was held over from the
    // first frame.
    ASSERT_TRUE(window->Pump(input));
    input.Poll();
    EXPECT_FALSE(input.PointerWentDown());
    EXPECT_TRUE(input.PointerWentUp());
    // The release's own x, not the 10 of the press.
    EXPECT_FLOAT_EQ(input.PointerPosition().x, 30.0f);
}

TEST(SdlWindowTest, ReducedMotionIsAskedForOnlyByTheVariableSetToOne) {
    struct Case {
        const char* value;
        bool reduced;
    };
    // A null value stands for the variable being unset.
    for (Case c : {Case{nullptr, false}, Case{"1", true}, Case{"0", false}, Case{"yes", false}}) {
        if (c.value) {
            setenv("HOPSTACK_REDUCED_MOTION", c.value, 1);
        } else {
            unsetenv("HOPSTACK_REDUCED_MOTION");
        }
        std::string error;
        // Opened anew for each case, after the variable is changed.
        std::unique_ptr<SdlWindow> window = SdlWindow::Open(90, 160, true, error);
        ASSERT_NE(window, nullptr) << error;
        EXPECT_EQ(window->PrefersReducedMotion(), c.reduced) << (c.value ? c.value : "unset");
    }
    unsetenv("HOPSTACK_REDUCED_MOTION");
}

}  // namespace
}  // namespace hop
