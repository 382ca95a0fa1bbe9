#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/OpenAlBackend.h"

namespace hop {

/// The desktop audio backend sounding into memory instead of a sound card: what it plays comes
/// out of Render, mixed by OpenAL Soft sample for sample as a player's device would get it.
class LoopbackAudio {
public:
    /// Opens a mono loopback device at the backend's clip rate; nullptr and a one-line error
    /// when OpenAL Soft cannot.
    static std::unique_ptr<LoopbackAudio> Open(std::string& error);

    /// The backend to play sources through.
    OpenAlBackend& Backend() { return *backend_; }
    /// Mixes the next count samples of whatever is sounding and appends them to samples.
    void Render(size_t count, std::vector<float>& samples);

private:
    LoopbackAudio(void* device, std::unique_ptr<OpenAlBackend> backend)
        : device_(device), backend_(std::move(backend)) {}

    void* device_;
    std::unique_ptr<OpenAlBackend> backend_;
};

}  // namespace hop
