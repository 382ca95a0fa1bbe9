#include "engine/platform/desktop/LoopbackAudio.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace hop {

std::unique_ptr<LoopbackAudio> LoopbackAudio::Open(std::string& error) {
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device) {
        error = "OpenAL Soft has no loopback device";
        return nullptr;
    }
    constexpr int kRate = OpenAlBackend::kSampleRate;
    if (!alcIsRenderFormatSupportedSOFT(device, kRate, ALC_MONO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        error = "the loopback device cannot render mono float samples";
        return nullptr;
    }
    // No limiter: a mix that would clip must show as clipping, not be quietly squashed.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,           ALC_FREQUENCY, kRate,
                                 ALC_OUTPUT_LIMITER_SOFT,  ALC_FALSE,     0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        error = "cannot start audio on the loopback device";
        return nullptr;
    }
    return std::unique_ptr<LoopbackAudio>(
        new LoopbackAudio(device, OpenAlBackend::Adopt(device, context)));
}

void LoopbackAudio::Render(size_t count, std::vector<float>& samples) {
    size_t first = samples.size();
    samples.resize(first + count);
    alcRenderSamplesSOFT(static_cast<ALCdevice*>(device_), samples.data() + first,
                         static_cast<ALCsizei>(count));
}

}  // namespace hop
