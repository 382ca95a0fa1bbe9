#include "engine/platform/desktop/SdlWindow.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <vector>

#include <zlib.h>

#include <cstdlib>
#include <string_view>

#include "engine/input/Input.h"

namespace {

// stb's own deflate is simple and slow: zlib's writes a frame in about half the time, smaller.
unsigned char* DeflateWithZlib(unsigned char* data, int length, int* outLength, int quality) {
    uLongf bound = compressBound(static_cast<uLong>(length));
    // stb frees what this returns with free().
    auto* out = static_cast<unsigned char*>(std::malloc(bound));
    int level = quality < Z_BEST_SPEED ? Z_BEST_SPEED : quality > 9 ? 9 : quality;
    if (!out || compress2(out, &bound, data, static_cast<uLong>(length), level) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = static_cast<int>(bound);
    return out;
}

/// Samples per pixel asked of a window on screen.
constexpr int kWindowSamples = 4;

}  // namespace

#define STBIW_ZLIB_COMPRESS DeflateWithZlib
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace hop {

struct SdlWindow::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

SdlWindow::~SdlWindow() {
    if (handles_) {
        SDL_GL_DeleteContext(handles_->context);
        SDL_DestroyWindow(handles_->window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<SdlWindow> SdlWindow::Open(int width, int height, bool offscreen,
                                           std::string& error) {
    if (offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!offscreen && (driver == "offscreen" || driver == "dummy" || driver == "KMSDRM")) {
        // A window nobody can see is no game: say so instead of playing blind.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display";
        return nullptr;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->handles_ = std::make_unique<Handles>();
    const char* reduced = std::getenv("HOPSTACK_REDUCED_MOTION");
    window->reducedMotion_ = reduced && std::string_view(reduced) == "1";
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // A window on screen asks for smoothed edges; without them (or offscreen) the renderer
    // multisamples into a framebuffer of its own.
    for (int samples : {offscreen ? 0 : kWindowSamples, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        if (window->MakeContext(width, height, error) || samples == 0) {
            break;
        }
    }
    if (!window->handles_->context) {
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);
    return window;
}

bool SdlWindow::MakeContext(int width, int height, std::string& error) {
    if (handles_->window) {
        SDL_DestroyWindow(handles_->window);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    handles_->window = SDL_CreateWindow("hopstack", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, flags);
    if (!handles_->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    handles_->context = SDL_GL_CreateContext(handles_->window);
    if (!handles_->context) {
        error = std::string("no GLES 3.0 context: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool SdlWindow::Pump(Input& input) {
    SDL_Event event;
    bool running = true;
    float width = static_cast<float>(Width());
    float height = static_cast<float>(Height());
    input.SetScreenSize({width, height});
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                running = false;
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_ESCAPE) {
                    running = false;
                } else if (event.key.keysym.sym == SDLK_SPACE && !event.key.repeat) {
                    input.DevicePointerDown({width / 2, height / 2});
                    input.DevicePointerUp({width / 2, height / 2});
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT &&
                    event.button.which != SDL_TOUCH_MOUSEID) {
                    input.DevicePointerDown(
                        {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT &&
                    event.button.which != SDL_TOUCH_MOUSEID) {
                    input.DevicePointerUp(
                        {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
                }
                break;
            case SDL_FINGERDOWN:
                input.DevicePointerDown({event.tfinger.x * width, event.tfinger.y * height});
                break;
            case SDL_FINGERUP:
                input.DevicePointerUp({event.tfinger.x * width, event.tfinger.y * height});
                break;
            default:
                break;
        }
    }
    return running;
}

void SdlWindow::WaitForEvents() {
    SDL_WaitEvent(nullptr);
}

void SdlWindow::Sleep(double seconds) {
    if (seconds > 0.0) {
        SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
    }
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(handles_->window);
}

bool SdlWindow::IsHidden() const {
    Uint32 flags = SDL_GetWindowFlags(handles_->window);
    return (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0 &&
           SDL_GetCurrentVideoDriver() != std::string("offscreen");
}

int SdlWindow::Width() const {
    int width = 0;
    SDL_GL_GetDrawableSize(handles_->window, &width, nullptr);
    return width;
}

int SdlWindow::Height() const {
    int height = 0;
    SDL_GL_GetDrawableSize(handles_->window, nullptr, &height);
    return height;
}

bool SdlWindow::SavePng(const std::string& path, std::string& error) const {
    int width = Width();
    int height = Height();
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom to top; PNG rows top to bottom.
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        error = path + ": cannot write the picture";
        return false;
    }
    return true;
}

}  // namespace hop
