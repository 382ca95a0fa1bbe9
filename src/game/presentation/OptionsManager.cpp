#include "game/presentation/OptionsManager.h"

#include "engine/scene/Engine.h"
#include "engine/scene/OperationTable.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/flow/StoreKeys.h"
#include "game/presentation/AudioManager.h"

namespace hop {

namespace {

constexpr int32_t kOn = 0;
constexpr int32_t kOff = 1;

void Show(const ObjectRef& button, bool shown) {
    if (SceneObject* object = button.Get()) {
        object->SetActive(shown);
    }
}

void SetEverySourceMuted(bool muted) {
    AudioManager* audio = Engine().scene->FindObjectOfType<AudioManager>();
    if (!audio) {
        return;
    }
    for (Sound& entry : audio->sounds) {
        if (AudioSource* source = entry.source.Get()) {
            source->SetMute(muted);
        }
    }
}

constexpr Operation<OptionsManager> kOperations[] = {
    {"ChangeStatusOfSoundEffects", &OptionsManager::ChangeStatusOfSoundEffects},
    {"ChangeStatusOfVibrationEffects", &OptionsManager::ChangeStatusOfVibrationEffects},
};

}  // namespace

void OptionsManager::Reflect(FieldVisitor& v) {
    v.Visit("disableVibrationEffectsCount", disableVibrationEffectsCount);
    v.Visit("muteSoundEffectsCount", muteSoundEffectsCount);
    v.Visit("audioTickBtn", audioTickBtn);
    v.Visit("audioCloseBtn", audioCloseBtn);
    v.Visit("vibrationTickBtn", vibrationTickBtn);
    v.Visit("vibrationCloseBtn", vibrationCloseBtn);
}

bool OptionsManager::Invoke(std::string_view operation) {
    return RunOperation(kOperations, *this, operation);
}

void OptionsManager::Start() {
    SetInitialSoundEffectsStatus();
    SetInitialVibrationEffectsStatus();
}

void OptionsManager::SetInitialSoundEffectsStatus() {
    muteSoundEffectsCount = Engine().store->GetInt(kSoundEffectsStatusKey);
    bool off = muteSoundEffectsCount == kOff;
    Show(audioTickBtn, !off);
    Show(audioCloseBtn, off);
    SetEverySourceMuted(off);
}

void OptionsManager::SetInitialVibrationEffectsStatus() {
    disableVibrationEffectsCount = Engine().store->GetInt(kVibrationEffectsStatusKey);
    bool off = disableVibrationEffectsCount == kOff;
    Show(vibrationTickBtn, !off);
    Show(vibrationCloseBtn, off);
}

void OptionsManager::ChangeStatusOfSoundEffects() {
    bool turnOn = muteSoundEffectsCount != kOn;
    Show(audioTickBtn, turnOn);
    Show(audioCloseBtn, !turnOn);
    SetEverySourceMuted(!turnOn);
    muteSoundEffectsCount = turnOn ? kOn : kOff;
    Engine().store->SetInt(kSoundEffectsStatusKey, muteSoundEffectsCount);
}

void OptionsManager::ChangeStatusOfVibrationEffects() {
    bool turnOn = disableVibrationEffectsCount != kOn;
    Show(vibrationTickBtn, turnOn);
    Show(vibrationCloseBtn, !turnOn);
    disableVibrationEffectsCount = turnOn ? kOn : kOff;
    Engine().store->SetInt(kVibrationEffectsStatusKey, disableVibrationEffectsCount);
}

}  // namespace hop
