#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Engine.h"

namespace hop {

void AudioSource::Reflect(FieldVisitor& v) {
    v.Visit("clip", clip);
    v.Visit("volume", volume);
    v.Visit("pitch", pitch);
    v.Visit("loop", loop);
    v.Visit("mute", mute);
    v.Visit("outputAudioMixerGroup", outputAudioMixerGroup);
    v.Visit("label", label);
}

void AudioSource::Play() {
    AudioBackend* audio = Engine().audio;
    if (!audio) {
        return;
    }
    SourceSettings settings;
    settings.label = label;
    settings.clip = &clip;
    settings.volume = volume;
    settings.pitch = pitch;
    settings.loop = loop;
    settings.mute = mute;
    settings.group = outputAudioMixerGroup;
    audio->Play(Id().Key(), settings);
}

void AudioSource::Stop() {
    if (AudioBackend* audio = Engine().audio) {
        audio->Stop(Id().Key());
    }
}

void AudioSource::SetMute(bool muted) {
    mute = muted;
    if (AudioBackend* audio = Engine().audio) {
        audio->SetMute(Id().Key(), muted);
    }
}

void AudioSource::OnDestroy() {
    if (AudioBackend* audio = Engine().audio) {
        audio->Release(Id().Key());
    }
}

}  // namespace hop
