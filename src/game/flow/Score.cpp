/*
 * Carries the player's progress from the store into a level and back. Start loads the counters,
 * earnings then gather in currentDiamondCounter, and SetLevelCount writes the next level, the
 * theme and the diamonds in one go. Until then a prize exists only in memory and on the screen, so
 * leaving a level early banks nothing through this path. Sums and products are worked out in 64
 * bits and clamped before they go into a 32-bit counter.
 */
#include "game/flow/Score.h"

#include <cstdint>

#include "engine/scene/Engine.h"
#include "engine/scene/OperationTable.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/flow/LevelCreator.h"
#include "game/flow/StoreKeys.h"
#include "game/flow/StoredCounters.h"
#include "game/presentation/UIManager.h"

namespace hop {

namespace {

constexpr int32_t kGradientStep = 2;

constexpr Operation<Score> kOperations[] = {
    {"IncrementPrizeMultiplier", &Score::IncrementPrizeMultiplier},
};

}  // namespace

void Score::Reflect(FieldVisitor& v) {
    v.Visit("isLevelCountUpdated", isLevelCountUpdated);
    v.Visit("levelCounter", levelCounter);
    v.Visit("UILevelCounter", UILevelCounter);
    v.Visit("sumDiamondCounter", sumDiamondCounter);
    v.Visit("currentDiamondCounter", currentDiamondCounter);
    v.Visit("prizeMultiplier", prizeMultiplier);
    v.Visit("levelMaterialCounter", levelMaterialCounter);
    v.Visit("cameraGradientCounter", cameraGradientCounter);
}

bool Score::Invoke(std::string_view operation) {
    return RunOperation(kOperations, *this, operation);
}

void Score::Start() {
    KeyValueStore& store = *Engine().store;
    // The field begins at 0, which would multiply the earnings away when they are banked.
    prizeMultiplier = 1;
    sumDiamondCounter = store.GetInt(kDiamondCountKey);
    levelMaterialCounter = StoredMaterialCount();
    cameraGradientCounter = store.GetInt(kGradientCountKey);
    levelCounter = store.GetInt(kLevelCountKey);
    // Levels count from 1, and 0 is what SetLevelCount stores after the last one, so this is also
    // where play goes back to the first level.
    if (levelCounter == 0) {
        levelCounter = 1;
        store.SetInt(kLevelCountKey, levelCounter);
    }
    UILevelCounter = store.GetInt(kUILevelCountKey);
    if (UILevelCounter == 0) {
        UILevelCounter = 1;
        store.SetInt(kUILevelCountKey, UILevelCounter);
    }
    if (UIManager* ui = Engine().scene->FindObjectOfType<UIManager>()) {
        ui->ShowCurrentLevelNumber(UILevelCounter);
        ui->ShowTotalDiamondCount(sumDiamondCounter);
    }
}

void Score::SetLevelCount() {
    if (isLevelCountUpdated) {
        return;
    }
    KeyValueStore& store = *Engine().store;
    const LevelCreator* creator = Engine().scene->FindObjectOfType<LevelCreator>();
    auto levelTotal = static_cast<int32_t>(creator ? creator->levels.size() : 0);
    // With 5 levels, 4 becomes 5 and 5 becomes 0, which the next Start turns into 1. Without a
    // LevelCreator the total is 0, so a counter of 1 or more becomes 0.
    levelCounter = levelCounter < levelTotal ? levelCounter + 1 : 0;
    store.SetInt(kLevelCountKey, levelCounter);
    // The number shown never wraps: it goes on climbing while the levels repeat.
    UILevelCounter = SaturateToInt32(int64_t{UILevelCounter} + 1);
    store.SetInt(kUILevelCountKey, UILevelCounter);
    SetLevelMaterialCounter();
    SetTotalDiamondCount();
    isLevelCountUpdated = true;
}

void Score::SetLevelMaterialCounter() {
    // Theme and gradient move together and wrap together: from 0 and 0 to 1 and 2, then 2 and 4,
    // then 0 and 0 again.
    if (levelMaterialCounter < kThemeCount - 1) {
        ++levelMaterialCounter;
        cameraGradientCounter = SaturateToInt32(int64_t{cameraGradientCounter} + kGradientStep);
    } else {
        levelMaterialCounter = 0;
        cameraGradientCounter = 0;
    }
    KeyValueStore& store = *Engine().store;
    store.SetInt(kMaterialCountKey, levelMaterialCounter);
    store.SetInt(kGradientCountKey, cameraGradientCounter);
}

void Score::SetTotalDiamondCount() {
    // With 100 banked, 30 earned and a multiplier of 2 this stores 160. sumDiamondCounter itself
    // is left alone, so a second call works from the same base and does not add the earnings
    // twice.
    Engine().store->SetInt(kDiamondCountKey,
                           SaturateToInt32(int64_t{sumDiamondCounter} +
                                           int64_t{currentDiamondCounter} * prizeMultiplier));
}

void Score::IncrementDiamondCount(int32_t count) {
    currentDiamondCounter = SaturateToInt32(int64_t{currentDiamondCounter} + count);
    if (UIManager* ui = Engine().scene->FindObjectOfType<UIManager>()) {
        // The total shown leaves the multiplier out: 100 banked and 30 earned show 130 whatever
        // its value.
        ui->ShowTotalDiamondCount(
            SaturateToInt32(int64_t{sumDiamondCounter} + currentDiamondCounter));
    }
}

void Score::IncrementPrizeMultiplier() {
    prizeMultiplier = SaturateToInt32(int64_t{prizeMultiplier} + 1);
}

}  // namespace hop
