#include "app/shot/ShotCommand.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>

#include "app/common/ScreenSize.h"
#include "app/sim/SimRunner.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/desktop/SdlWindow.h"
#include "engine/render/GlRenderer.h"
#include "engine/store/StoreWatch.h"

namespace hop {

namespace {

constexpr int kBadInput = 2;

struct ShotOptions {
    std::vector<int64_t> frames;
    std::string folder = ".";
    ScreenSize size;
};

/// Takes "--at 1,60,120" and "--out DIR" out of args and reads "--size WxH", which stays for the
/// sim's camera to frame the same picture.
bool TakeShotOptions(std::vector<std::string>& args, ShotOptions& options, std::string& error) {
    std::vector<int64_t>& frames = options.frames;
    for (size_t i = 0; i < args.size();) {
        bool ours = args[i] == "--at" || args[i] == "--out" || args[i] == "--size";
        if (ours && i + 1 >= args.size()) {
            error = args[i] + " needs a value";
            return false;
        }
        if (args[i] == "--out") {
            options.folder = args[i + 1];
        } else if (args[i] == "--size") {
            std::optional<ScreenSize> size = ScreenSize::Parse("--size", args[i + 1], error);
            if (!size) {
                return false;
            }
            options.size = *size;
            i += 2;
            continue;
        } else if (args[i] == "--at") {
            std::stringstream list(args[i + 1]);
            for (std::string item; std::getline(list, item, ',');) {
                int64_t frame = 0;
                auto [end, fault] = std::from_chars(item.data(), item.data() + item.size(), frame);
                if (fault != std::errc() || end != item.data() + item.size() || frame < 1) {
                    error = "--at " + args[i + 1] + ": expected frame numbers of 1 or more";
                    return false;
                }
                frames.push_back(frame);
            }
        } else {
            ++i;
            continue;
        }
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    }
    if (frames.empty()) {
        error = "--at FRAME[,FRAME...] is required";
        return false;
    }
    return true;
}

}  // namespace

int RunShot(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args = arguments;
    ShotOptions shot;
    std::string error;
    if (!TakeShotOptions(args, shot, error)) {
        err << "hopstack shot: " << error << "\n";
        return kBadInput;
    }
    std::unique_ptr<SdlWindow> window =
        SdlWindow::Open(shot.size.width, shot.size.height, true, error);
    GlRenderer renderer;
    if (!window || !renderer.Init(error)) {
        err << "hopstack shot: " << error << "\n";
        return kBadInput;
    }
    renderer.SetReducedMotion(window->PrefersReducedMotion());
    const std::vector<int64_t>& frames = shot.frames;
    std::filesystem::create_directories(shot.folder);
    int64_t last = *std::max_element(frames.begin(), frames.end());
    if (std::find(args.begin(), args.end(), "--frames") == args.end()) {
        args.push_back("--frames");
        args.push_back(std::to_string(last));
    }
    // The sim prints the store's lines; the pictures show its notice as the window would.
    StoreWatch watch;
    FrameObserver observer = [&](Runtime& runtime, std::string& fault) {
        watch.Look(runtime.GetStore());
        renderer.SetNotice(watch.Notice());
        int64_t frame = runtime.FramesRun();
        if (std::find(frames.begin(), frames.end(), frame) == frames.end()) {
            return true;
        }
        renderer.Draw(runtime.GetScene(), runtime.View(), window->Width(), window->Height());
        std::string path = shot.folder + "/frame-" + std::to_string(frame) + ".png";
        if (!window->SavePng(path, fault)) {
            return false;
        }
        out << path << " (" << renderer.DrawCalls() << " draw calls)\n";
        return true;
    };
    return RunSim(args, out, err, observer);
}

}  // namespace hop
