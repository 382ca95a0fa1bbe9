#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/events/EventLog.h"
#include "engine/scene/Scene.h"
#include "game/GameReports.h"
#include "game/presentation/PlayedSoundsCatalogue.h"

namespace hop::test {

/// The knobs of the presentation scene.
struct PresentationOptions {
    /// The catalogue's entries, as the JSON list of AudioManager.sounds.
    std::string sounds = PlayedSoundsCatalogue("[]", "Click");
    /// Children of the decorative ring.
    int ringChildren = 4;
    /// Radius of the decorative ring.
    float ringRadius = 2.0f;
    /// Whether the scene has the options switches (they set every source's mute on start).
    bool options = true;
};

/// The tower scene with the whole presentation: the five screens with their labels and
/// buttons under "/Canvas", the sound catalogue on its own object "/AudioManager", the option
/// switches, the sky with six colours (entry i is [i / 10, 0, 0]) and a ring "/Ring".
std::string PresentationScene(const PresentationOptions& options = {});

/// The events of one kind that the run reported, in order.
std::vector<Event> EventsOf(const EventLog& log, EventKind kind);
/// The game's reports of one kind ("screen") that the run made, in order.
std::vector<Event> EventsOf(const EventLog& log, std::string_view report);

/// The object at a path of names from a root ("Canvas/GameScreen/LevelText"), inactive ones
/// included; nullptr when there is none.
SceneObject* ObjectAt(Scene& scene, const std::string& path);

/// The text of the label at path, or "<none>" when there is no label there.
std::string LabelAt(Scene& scene, const std::string& path);

}  // namespace hop::test
