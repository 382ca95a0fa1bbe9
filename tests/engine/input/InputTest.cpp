#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace hop {
namespace {

/// What one frame saw of the pointer: "down", "up", "tap" (both) or "-", and where.
struct FrameSeen {
    std::string pointer;
    float x = 0.0f;
};

FrameSeen Seen(const Input& input) {
    const char* pointer = input.PointerWentDown() && input.PointerWentUp() ? "tap"
                          : input.PointerWentDown()                        ? "down"
                          : input.PointerWentUp()                          ? "up"
                                                                           : "-";
    return {pointer, input.PointerPosition().x};
}

/// How a press and its release reach the queue before the frames run.
enum class Source { Device, Queued };

struct SameFrameCase {
    const char* name;
    Source source;
    std::vector<std::string> frames;
    std::vector<float> positions;
};

TEST(InputTest, SameFrameReleaseFromADeviceWaitsAFrameButAQueuedPressStaysATap) {
    const SameFrameCase cases[] = {
        {"device", Source::Device, {"down", "up", "-"}, {10, 20, 20}},
        {"queued", Source::Queued, {"tap", "-", "-"}, {20, 20, 20}},
    };
    for (const SameFrameCase& c : cases) {
        Input input;
        if (c.source == Source::Device) {
            input.DevicePointerDown({10, 0});
            input.DevicePointerUp({20, 0});
        } else {
            input.QueuePointerDown({10, 0});
            input.QueuePointerUp({20, 0});
        }
        for (size_t frame = 0; frame < c.frames.size(); ++frame) {
            input.Poll();
            FrameSeen seen = Seen(input);
            EXPECT_EQ(seen.pointer, c.frames[frame]) << c.name << " frame " << frame;
            EXPECT_FLOAT_EQ(seen.x, c.positions[frame]) << c.name << " frame " << frame;
        }
    }
}

TEST(InputTest, HeldReleaseIsQueuedForTheNextFrameSoARecordingSeesIt) {
    Input input;
    input.DevicePointerDown({10, 0});
    input.DevicePointerUp({20, 0});
    EXPECT_TRUE(input.QueuedPointerDown());
    EXPECT_FALSE(input.QueuedPointerUp()) << "the release is not this frame's";
    input.Poll();
    ASSERT_TRUE(input.QueuedPointerUp());
    EXPECT_FLOAT_EQ(input.QueuedUpAt().x, 20.0f);
    EXPECT_FALSE(input.QueuedPointerDown());
}

TEST(InputTest, DeviceReleaseInALaterFrameIsNotHeld) {
    Input input;
    input.DevicePointerDown({10, 0});
    input.Poll();
    input.DevicePointerUp({20, 0});
    input.Poll();
    EXPECT_EQ(Seen(input).pointer, "up");
    input.Poll();
    EXPECT_EQ(Seen(input).pointer, "-");
}

}  // namespace
}  // namespace hop
