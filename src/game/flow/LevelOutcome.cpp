/*
 * Ends a level as won or lost. Both paths start from the GameManager and share its isGameFinished
 * flag: the first outcome sets it, and a later call of either kind returns at once. In between
 * come the shake, the sound, the score, the end screen and the winning side's pose, and the report
 * goes out last. Each other object is looked up and passed over when absent, so only a missing
 * GameManager keeps the level from ending.
 */
#include "game/flow/LevelOutcome.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/GameReports.h"
#include "game/battle/AnimatorParameters.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h"
#include "game/flow/Score.h"
#include "game/flow/StoredCounters.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/UIManager.h"
#include "game/presentation/Vibrations.h"

namespace hop {

namespace {

constexpr int32_t kDiamondsPerLevelNumber = 10;

}  // namespace

void LevelOutcome::SetVictoryCase() {
    Scene& scene = *Engine().scene;
    GameManager* game = scene.FindObjectOfType<GameManager>();
    if (!game || game->isGameFinished) {
        return;
    }
    if (Vibrations* vibrations = scene.FindObjectOfType<Vibrations>()) {
        vibrations->ShakePhoneSuccess();
    }
    if (AudioManager* audio = scene.FindObjectOfType<AudioManager>()) {
        audio->Play(kVictorySound);
    }
    game->isPlayerWon = true;
    if (Score* score = scene.FindObjectOfType<Score>()) {
        // The prize must be added before SetLevelCount, which banks the earnings and moves
        // UILevelCounter on: winning level 7 earns 70 diamonds, while in the reverse order the
        // prize would be 80 and miss that banking.
        score->IncrementDiamondCount(
            SaturateToInt32(int64_t{score->UILevelCounter} * kDiamondsPerLevelNumber));
        score->SetLevelCount();
    }
    if (UIManager* ui = scene.FindObjectOfType<UIManager>()) {
        ui->OpenWonScreen();
    }
    if (const BallManager* army = player_.ballManager.Get()) {
        for (const Ref<Ball>& ref : army->balls) {
            Ball* unit = ref.Get();
            if (!unit) {
                continue;
            }
            unit->SetFinalPose(kWonParameter);
            // The winners stand still from now on; later steps find no body to move.
            scene.Destroy(unit->rb.Get());
        }
    }
    game->ShowConfetti();
    game->isGameFinished = true;
    ReportOutcome(true);
}

void LevelOutcome::SetFailCase() {
    Scene& scene = *Engine().scene;
    GameManager* game = scene.FindObjectOfType<GameManager>();
    if (!game || game->isGameFinished) {
        return;
    }
    if (Vibrations* vibrations = scene.FindObjectOfType<Vibrations>()) {
        vibrations->ShakePhoneFailure();
    }
    if (AudioManager* audio = scene.FindObjectOfType<AudioManager>()) {
        audio->Play(kDefeatSound);
    }
    game->isPlayerFailed = true;
    if (Score* score = scene.FindObjectOfType<Score>()) {
        // Adding 0 earns nothing but makes the score show its total again; SetLevelCount is not
        // called here, so the stored level and theme stay as they are.
        score->IncrementDiamondCount(0);
    }
    if (UIManager* ui = scene.FindObjectOfType<UIManager>()) {
        ui->OpenFailScreen();
    }
    if (const LevelController* level = player_.levelController.Get()) {
        for (const Ref<Enemy>& ref : level->enemies) {
            if (Enemy* unit = ref.Get()) {
                unit->SetFinalPose(kWonParameter);
            }
        }
    }
    game->isGameFinished = true;
    ReportOutcome(false);
}

}  // namespace hop
