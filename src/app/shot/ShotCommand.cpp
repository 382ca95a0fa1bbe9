#include "app/shot/ShotCommand.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>
#include <sstream>

#include "app/sim/SimRunner.h"
#include "engine/camera/CameraBrain.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/Engine.h"

namespace hop {

namespace {

constexpr int kBadInput = 2;
constexpr int kWidth = 540;
constexpr int kHeight = 960;

/// Takes "--at 1,60,120" and "--out DIR" out of args.
bool TakeShotOptions(std::vector<std::string>& args, std::vector<int64_t>& frames,
                     std::string& folder, std::string& error) {
    for (size_t i = 0; i < args.size();) {
        if ((args[i] == "--at" || args[i] == "--out") && i + 1 >= args.size()) {
            error = args[i] + " needs a value";
            return false;
        }
        if (args[i] == "--out") {
            folder = args[i + 1];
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
    std::vector<int64_t> frames;
    std::string folder = ".";
    std::string error;
    if (!TakeShotOptions(args, frames, folder, error)) {
        err << "hopstack shot: " << error << "\n";
        return kBadInput;
    }
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(kWidth, kHeight, true, error);
    GlRenderer renderer;
    if (!window || !renderer.Init(error)) {
        err << "hopstack shot: " << error << "\n";
        return kBadInput;
    }
    std::filesystem::create_directories(folder);
    int64_t last = *std::max_element(frames.begin(), frames.end());
    if (std::find(args.begin(), args.end(), "--frames") == args.end()) {
        args.push_back("--frames");
        args.push_back(std::to_string(last));
    }
    CameraBrain brain;
    FrameObserver observer = [&](Runtime& runtime, std::string& fault) {
        brain.Update(runtime.GetScene(), Engine().clock.deltaTime);
        int64_t frame = runtime.FramesRun();
        if (std::find(frames.begin(), frames.end(), frame) == frames.end()) {
            return true;
        }
        renderer.Draw(runtime.GetScene(), brain.View(), window->Width(), window->Height());
        std::string path = folder + "/frame-" + std::to_string(frame) + ".png";
        if (!window->SavePng(path, fault)) {
            return false;
        }
        out << path << " (" << renderer.DrawCalls() << " draw calls)\n";
        return true;
    };
    return RunSim(args, out, err, observer);
}

}  // namespace hop
