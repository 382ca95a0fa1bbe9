/*
 * Runs the whole game with a bot, without showing it, and checks what is drawn. One test goes
 * through the shot command and reads its PNG files and printed report; another runs the simulation
 * with an observer that draws frames itself and gathers counts, which are checked once the run
 * ends. The last checks how a malformed size is refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/shot/ShotCommand.h"
#include "app/sim/SimRunner.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/desktop/SdlWindow.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "game/flow/GameManager.h"
#include "game/presentation/UIManager.h"

namespace hop {
namespace {

namespace fs = std::filesystem;

TEST(ShotTest, RendersChosenFramesOffscreenWithFewDrawCalls) {
    fs::path folder = fs::temp_directory_path() / "hopstack-shot-test";
    // Pictures left by an earlier run would otherwise satisfy the checks that the files exist.
    fs::remove_all(folder);
    std::ostringstream out;
    std::ostringstream err;
    int status = RunShot({"--memory-store", "--bot", "1", "--at", "2,90", "--size", "90x160",
                          "--out", folder.string()},
                         out, err);
    ASSERT_EQ(status, 0) << err.str();
    for (const char* name : {"frame-2.png", "frame-90.png"}) {
        ASSERT_TRUE(fs::exists(folder / name)) << name;
        EXPECT_GT(fs::file_size(folder / name), 500u) << name;
    }
    std::string lines = out.str();
    size_t at = lines.find(" draw calls)");
    ASSERT_NE(at, std::string::npos) << lines;
    // Steps back from the words to the nearest opening bracket and reads the number after it: "(5
    // draw calls)" gives 5, as stoi stops at the space. Only the first such report in the output
    // is looked at.
    int calls = std::stoi(lines.substr(lines.rfind('(', at) + 1));
    EXPECT_GE(calls, 2);
    EXPECT_LE(calls, 8);
    fs::remove_all(folder);
}

TEST(ShotTest, WinScreenWithConfettiStaysWithinEightDrawCalls) {
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(90, 160, true, error);
    ASSERT_NE(window, nullptr) << error;
    // Declared after the window, so it is destroyed first, while the window is still open.
    GlRenderer renderer;
    ASSERT_TRUE(renderer.Init(error)) << error;
    int confettiFrames = 0;
    int winScreenConfettiFrames = 0;
    int mostCalls = 0;
    // Every frame from the victory on is drawn, the win screen under falling confetti included.
    FrameObserver observer = [&](Runtime& runtime, std::string&) {
        const Scene& scene = runtime.GetScene();
        const auto* game = scene.FindObjectOfType<GameManager>();
        // Frames before the victory are passed over undrawn, and returning true lets the run go
        // on.
        if (!game || !game->isPlayerWon) {
            return true;
        }
        renderer.Draw(scene, runtime.View(), window->Width(), window->Height());
        mostCalls = std::max(mostCalls, renderer.DrawCalls());
        const auto* burst = scene.FindObjectOfType<ParticleBurst>();
        bool flying = false;
        if (burst) {
            // One flake with a scale above zero is enough for the frame to count as having
            // confetti.
            for (const ParticleBurst::Flake& flake : burst->Flakes()) {
                flying = flying || flake.scale > 0.0f;
            }
        }
        const auto* ui = scene.FindObjectOfType<UIManager>();
        const SceneObject* won = ui ? ui->wonScreen.Get() : nullptr;
        confettiFrames += flying ? 1 : 0;
        // The conditional binds looser than the && chain, so a frame counts only when confetti
        // flies and the win screen exists and is active.
        winScreenConfettiFrames += flying && won && won->ActiveInHierarchy() ? 1 : 0;
        return true;
    };
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunSim({"--memory-store", "--bot", "1", "--until-finished"}, out, err, observer), 0)
        << err.str();
    EXPECT_GT(confettiFrames, 60) << "confetti flies for more than a second";
    EXPECT_GT(winScreenConfettiFrames, 0) << "and is still falling when the win screen shows";
    // The maximum starts at 0 and would pass if nothing were drawn; the confetti counts above rule
    // that out, since they grow only in drawn frames.
    EXPECT_LE(mostCalls, 8);
}

TEST(ShotTest, BadSizeIsABadArgument) {
    std::ostringstream out;
    std::ostringstream err;
    // Status 2 marks the bad argument, and the message has to name both the option and its value.
    EXPECT_EQ(RunShot({"--at", "1", "--size", "huge"}, out, err), 2);
    EXPECT_NE(err.str().find("--size huge"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace hop
