/*
 * Turns named feedback events into calls on the engine's haptics service. Every entry point passes
 * one gate that looks up the stored switch and the service afresh, so a changed setting counts
 * from the next call. The patterned ones share a helper, the plain one calls the service directly,
 * and a name table lets them be run by operation name.
 */
#include "game/presentation/Vibrations.h"

#include "engine/haptics/HapticsBackend.h"
#include "engine/scene/Engine.h"
#include "engine/scene/OperationTable.h"
#include "engine/store/KeyValueStore.h"
#include "game/flow/StoreKeys.h"

namespace hop {

namespace {

/// The service, or nullptr while the player has switched vibration off.
HapticsBackend* EnabledHaptics() {
    KeyValueStore* store = Engine().store;
    // Zero means vibration is on and any other value means off; without a store nothing vibrates
    // either.
    if (!store || store->GetInt(kVibrationEffectsStatusKey) != 0) {
        return nullptr;
    }
    // This may itself be null, so callers test the result before using it.
    return Engine().haptics;
}

void Request(HapticPattern pattern) {
    if (HapticsBackend* haptics = EnabledHaptics()) {
        haptics->Play(pattern, false);
    }
}

constexpr Operation<Vibrations> kOperations[] = {
    {"ShakePhoneClassic", &Vibrations::ShakePhoneClassic},
    {"ShakePhoneSelectionImpact", &Vibrations::ShakePhoneSelectionImpact},
    {"ShakePhoneLightImpact", &Vibrations::ShakePhoneLightImpact},
    {"ShakePhoneMediumImpact", &Vibrations::ShakePhoneMediumImpact},
    {"ShakePhoneWarningImpact", &Vibrations::ShakePhoneWarningImpact},
    {"ShakePhoneSuccess", &Vibrations::ShakePhoneSuccess},
    {"ShakePhoneFailure", &Vibrations::ShakePhoneFailure},
};

}  // namespace

void Vibrations::ShakePhoneClassic() {
    if (HapticsBackend* haptics = EnabledHaptics()) {
        haptics->Vibrate();
    }
}

void Vibrations::ShakePhoneSelectionImpact() {
    Request(HapticPattern::Selection);
}

void Vibrations::ShakePhoneLightImpact() {
    Request(HapticPattern::Light);
}

void Vibrations::ShakePhoneMediumImpact() {
    Request(HapticPattern::Medium);
}

void Vibrations::ShakePhoneWarningImpact() {
    Request(HapticPattern::Warning);
}

void Vibrations::ShakePhoneSuccess() {
    Request(HapticPattern::Success);
}

void Vibrations::ShakePhoneFailure() {
    Request(HapticPattern::Failure);
}

bool Vibrations::Invoke(std::string_view operation) {
    return RunOperation(kOperations, *this, operation);
}

}  // namespace hop
