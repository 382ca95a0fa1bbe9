#pragma once

#include <string_view>

#include "engine/scene/Component.h"

namespace hop {

/// The catalogue of named sounds. Until the catalogue's sources are built, a play is reported
/// as a sound event at full volume and pitch.
class AudioManager final : public Component {
    HOP_COMPONENT(AudioManager)
public:
    /// Plays the catalogue entry called name.
    void Play(std::string_view name);
};

}  // namespace hop
