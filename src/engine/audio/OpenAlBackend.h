#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace hop {

/// Sounds sources through OpenAL Soft on the default device. Each clip is synthesised into a
/// buffer once, the first time it plays.
class OpenAlBackend final : public AudioBackend {
public:
    /// The rate clips are synthesised at, in samples per second.
    static constexpr int kSampleRate = 44100;

    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    /// Opens the default device; nullptr and a one-line error when there is none.
    static std::unique_ptr<OpenAlBackend> Open(std::string& error);
    /// Sounds through device and its current context, opened elsewhere (a loopback device that
    /// renders into memory), and closes both when it goes.
    static std::unique_ptr<OpenAlBackend> Adopt(void* device, void* context);

    void Play(uint64_t source, const SourceSettings& settings) override;
    void Stop(uint64_t source) override;
    void SetMute(uint64_t source, bool mute) override;
    void Release(uint64_t source) override;

private:
    struct Voice {
        uint64_t source = 0;
        uint32_t handle = 0;
        float volume = 1.0f;
    };
    struct Buffer {
        AudioClip clip;
        uint32_t handle = 0;
    };

    OpenAlBackend(void* device, void* context) : device_(device), context_(context) {}
    Voice& VoiceOf(uint64_t source);
    uint32_t BufferOf(const AudioClip& clip);

    void* device_ = nullptr;
    void* context_ = nullptr;
    std::vector<Voice> voices_;
    std::vector<Buffer> buffers_;
    std::vector<float> samples_;
    std::vector<int16_t> pcm_;
};

}  // namespace hop
