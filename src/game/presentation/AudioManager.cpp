/*
 * Plays the game's sounds by name through one manager that outlives scene loads. Awake settles
 * which manager stays and gives each entry of the sound list an audio source; Play, Stop and
 * muting then work through those sources. An unknown name or an entry without a source is passed
 * over silently, which is why Validate checks beforehand that the names the game plays are all
 * listed.
 */
#include "game/presentation/AudioManager.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/OperationTable.h"
#include "engine/scene/Scene.h"
#include "game/presentation/SoundNames.h"

namespace hop {

Ref<AudioManager> AudioManager::instance;

namespace {

constexpr Operation<AudioManager> kOperations[] = {
    {"MuteSound", &AudioManager::MuteSound},
    {"MuteSoundFalse", &AudioManager::MuteSoundFalse},
};

}  // namespace

void AudioManager::Reflect(FieldVisitor& v) {
    // instance is class-wide: reflecting it would let a copy of this object retarget it.
    v.Visit("mixerGroup", mixerGroup);
    v.VisitList("sounds", sounds);
}

bool AudioManager::Invoke(std::string_view operation) {
    return RunOperation(kOperations, *this, operation);
}

bool AudioManager::Validate(std::string& error) const {
    std::string missing;
    for (std::string_view played : kPlayedSounds) {
        auto named = [played](const Sound& entry) { return entry.name == played; };
        if (std::none_of(sounds.begin(), sounds.end(), named)) {
            // Each name is added without its closing quote, which the next separator or the final
            // message supplies.
            missing += (missing.empty() ? "\"" : "\", \"") + std::string(played);
        }
    }
    if (missing.empty()) {
        return true;
    }
    error = "sounds has no entry named " + missing + "\", which the game plays";
    return false;
}

void AudioManager::Awake() {
    Scene& scene = *Engine().scene;
    AudioManager* living = instance.Get();
    // The first manager stays; one that arrives with a later scene finds it living and destroys
    // its own object.
    if (living && living != this) {
        scene.Destroy(&Object());
    } else {
        instance = this;
        scene.KeepAcrossLoads(&Object());
    }
    // A source per entry lets sounds overlap, each with its own volume, pitch and loop setting.
    for (Sound& sound : sounds) {
        auto* source = Object().AddComponent<AudioSource>();
        source->clip = sound.clip;
        source->volume = sound.volume;
        source->pitch = sound.pitch;
        source->loop = sound.loop;
        source->outputAudioMixerGroup = mixerGroup;
        source->label = sound.name;
        sound.source = source;
    }
}

void AudioManager::OnDestroy() {
    // The check by id keeps a surplus manager's end from clearing the reference to the one that
    // stays.
    if (instance.id == Id()) {
        instance = {};
    }
}

Sound* AudioManager::Find(std::string_view sound) {
    // The first match wins, so a later entry of the same name is never played.
    for (Sound& entry : sounds) {
        if (entry.name == sound) {
            return &entry;
        }
    }
    return nullptr;
}

void AudioManager::Play(std::string_view sound) {
    Sound* entry = Find(sound);
    AudioSource* source = entry ? entry->source.Get() : nullptr;
    if (!source) {
        return;
    }
    Random& random = Engine().random;
    // The variance is the full width of the spread: a volume of 0.8 with variance 0.2 plays
    // between 0.72 and 0.88. Starting from the entry's own values, not the source's, keeps
    // repeated plays from drifting.
    float r = random.Range(-entry->volumeVariance / 2.0f, entry->volumeVariance / 2.0f);
    float q = random.Range(-entry->pitchVariance / 2.0f, entry->pitchVariance / 2.0f);
    source->volume = entry->volume * (1.0f + r);
    source->pitch = entry->pitch * (1.0f + q);
    source->Play();
}

void AudioManager::Stop(std::string_view sound) {
    Sound* entry = Find(sound);
    if (AudioSource* source = entry ? entry->source.Get() : nullptr) {
        source->Stop();
    }
}

void AudioManager::MuteSound() {
    SetEveryMute(true);
}

void AudioManager::MuteSoundFalse() {
    SetEveryMute(false);
}

void AudioManager::SetEveryMute(bool muted) {
    for (Sound& entry : sounds) {
        if (AudioSource* source = entry.source.Get()) {
            source->SetMute(muted);
        }
    }
}

}  // namespace hop
