#pragma once

#include <string>

namespace hop::test {

/// A sound catalogue as the JSON list of AudioManager.sounds: the entries of firstEntries (a JSON
/// list), then one entry for every name the game plays, each with clip (none when empty).
std::string PlayedSoundsCatalogue(const std::string& firstEntries = "[]",
                                  const std::string& clip = "");

}  // namespace hop::test
