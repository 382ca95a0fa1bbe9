#pragma once

#include "engine/scene/Component.h"

namespace hop {

/// The player's progress for one load: loaded from the store on start, written back once when
/// the level is won.
class Score final : public Component {
    HOP_COMPONENT(Score)
public:
    /// The level counter ("LevelCount") as loaded and advanced.
    int32_t levelCounter = 0;
    /// The level number shown ("UI_LevelCount").
    int32_t UILevelCounter = 0;
    /// Diamonds banked before this load.
    int32_t sumDiamondCounter = 0;
    /// Diamonds earned in this load.
    int32_t currentDiamondCounter = 0;
    /// Multiplies the earned diamonds when they are banked.
    int32_t prizeMultiplier = 0;
    /// The material theme ("MaterialCount"), 0 to 2.
    int32_t levelMaterialCounter = 0;
    /// The sky gradient index ("GradientCount"), 0, 2 or 4.
    int32_t cameraGradientCounter = 0;

    /// Loads the stored counters and shows them.
    void Start() override;
    /// Stores the next level, level number, theme and banked diamonds; once per load.
    void SetLevelCount();
    /// Stores the banked diamonds with this load's earnings.
    void SetTotalDiamondCount();
    /// Adds earned diamonds and shows the new total.
    void IncrementDiamondCount(int32_t count);
    /// Raises the multiplier of this load's earnings.
    void IncrementPrizeMultiplier();

    bool Invoke(std::string_view operation) override;
    void Reflect(FieldVisitor& v) override;

private:
    void SetLevelMaterialCounter();

    bool isLevelCountUpdated = false;
};

}  // namespace hop
