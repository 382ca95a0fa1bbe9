#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/audio/ClipSynth.h"

namespace hop {

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no audio device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        error = "cannot start audio on the default device";
        return nullptr;
    }
    return Adopt(device, context);
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::Adopt(void* device, void* context) {
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context));
}

OpenAlBackend::~OpenAlBackend() {
    for (const Voice& voice : voices_) {
        alSourceStop(voice.handle);
        alDeleteSources(1, &voice.handle);
    }
    for (const Buffer& buffer : buffers_) {
        alDeleteBuffers(1, &buffer.handle);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

OpenAlBackend::Voice& OpenAlBackend::VoiceOf(uint64_t source) {
    for (Voice& voice : voices_) {
        if (voice.source == source) {
            return voice;
        }
    }
    Voice voice;
    voice.source = source;
    alGenSources(1, &voice.handle);
    voices_.push_back(voice);
    return voices_.back();
}

uint32_t OpenAlBackend::BufferOf(const AudioClip& clip) {
    for (const Buffer& buffer : buffers_) {
        if (buffer.clip == clip) {
            return buffer.handle;
        }
    }
    SynthesizeClip(clip, kSampleRate, samples_);
    pcm_.resize(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) {
        pcm_[i] = static_cast<int16_t>(std::clamp(samples_[i], -1.0f, 1.0f) * 32767.0f);
    }
    Buffer buffer{clip, 0};
    alGenBuffers(1, &buffer.handle);
    alBufferData(buffer.handle, AL_FORMAT_MONO16, pcm_.data(),
                 static_cast<ALsizei>(pcm_.size() * sizeof(int16_t)), kSampleRate);
    buffers_.push_back(std::move(buffer));
    return buffers_.back().handle;
}

void OpenAlBackend::Play(uint64_t source, const SourceSettings& settings) {
    if (!settings.clip || !settings.clip->IsSet()) {
        return;
    }
    uint32_t buffer = BufferOf(*settings.clip);
    Voice& voice = VoiceOf(source);
    voice.volume = settings.volume;
    alSourceStop(voice.handle);
    alSourcei(voice.handle, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(voice.handle, AL_GAIN, settings.mute ? 0.0f : settings.volume);
    alSourcef(voice.handle, AL_PITCH, std::max(settings.pitch, 0.01f));
    alSourcei(voice.handle, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(voice.handle);
}

void OpenAlBackend::Stop(uint64_t source) {
    alSourceStop(VoiceOf(source).handle);
}

void OpenAlBackend::SetMute(uint64_t source, bool mute) {
    Voice& voice = VoiceOf(source);
    alSourcef(voice.handle, AL_GAIN, mute ? 0.0f : voice.volume);
}

void OpenAlBackend::Release(uint64_t source) {
    auto found = std::find_if(voices_.begin(), voices_.end(),
                              [&](const Voice& voice) { return voice.source == source; });
    if (found != voices_.end()) {
        alSourceStop(found->handle);
        alDeleteSources(1, &found->handle);
        voices_.erase(found);
    }
}

}  // namespace hop
