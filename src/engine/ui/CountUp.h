#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace hop {

/// Makes the number on its object's label run up from 0 each time the label appears: the
/// label's text stays the number; only what is drawn counts.
class CountUp final : public Component {
    HOP_COMPONENT(CountUp)
public:
    /// How long the count takes.
    float seconds = 0.6f;

    /// Advances the count by the frame's time.
    void Update() override;
    /// Gets ready to count again the next time the label shows.
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

private:
    int64_t target_ = 0;
    float elapsed_ = 0.0f;
    bool counting_ = false;
    bool done_ = false;
};

}  // namespace hop
