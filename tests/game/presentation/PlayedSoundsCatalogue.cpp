/*
 * Puts the hand-written entries ahead of the generated ones, one per name in kPlayedSounds, so a
 * test's own entry comes before the generated entry of the same name.
 */
#include "game/presentation/PlayedSoundsCatalogue.h"

#include <nlohmann/json.hpp>

#include "game/presentation/SoundNames.h"

namespace hop::test {

std::string PlayedSoundsCatalogue(const std::string& firstEntries, const std::string& clip) {
    nlohmann::ordered_json sounds = nlohmann::ordered_json::parse(firstEntries);
    for (std::string_view name : kPlayedSounds) {
        nlohmann::ordered_json entry = {{"name", name}};
        if (!clip.empty()) {
            entry["clip"] = clip;
        }
        sounds.push_back(entry);
    }
    return sounds.dump();
}

}  // namespace hop::test
