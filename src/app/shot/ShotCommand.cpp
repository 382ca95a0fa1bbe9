#include "app/shot/ShotCommand.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>

#include "app/common/CommandFlags.h"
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

/// Reads "--at 1,60,120" into frames; false with a one-line error when it is no such list.
bool TakeFrames(const std::string& list, std::vector<int64_t>& frames, std::string& error) {
    std::stringstream items(list);
    for (std::string item; std::getline(items, item, ',');) {
        int64_t frame = 0;
        auto [end, fault] = std::from_chars(item.data(), item.data() + item.size(), frame);
        if (fault != std::errc() || end != item.data() + item.size() || frame < 1) {
            error = "--at " + list + ": expected frame numbers of 1 or more";
            return false;
        }
        frames.push_back(frame);
    }
    return true;
}

/// Takes "--at 1,60,120" and "--out DIR" out of args and reads "--size WxH", which stays for the
/// sim's camera to frame the same picture.
bool TakeShotOptions(std::vector<std::string>& args, ShotOptions& options, std::string& error) {
    std::vector<std::string> simArgs;
    const std::vector<CommandFlag> flags = {
        {"--at", true,
         [&](const std::string& value, std::string& fault) {
             return TakeFrames(value, options.frames, fault);
         }},
        {"--out", true,
         [&](const std::string& value, std::string&) {
             options.folder = value;
             return true;
         }},
        {"--size", true,
         [&](const std::string& value, std::string& fault) {
             std::optional<ScreenSize> size = ScreenSize::Parse("--size", value, fault);
             options.size = size.value_or(options.size);
             simArgs.insert(simArgs.end(), {"--size", value});
             return size.has_value();
         }},
    };
    if (!ReadCommandFlags(args, flags, error, &simArgs)) {
        return false;
    }
    if (options.frames.empty()) {
        error = "--at FRAME[,FRAME...] is required";
        return false;
    }
    args = std::move(simArgs);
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
