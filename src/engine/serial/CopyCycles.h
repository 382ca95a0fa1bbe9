#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ids.h"

namespace hop {

class Scene;

/// Looks for a copy that never ends: a component whose copied field (ComponentTypeInfo::
/// copiedFields) names a tree holding that component again, directly or through other copiers
/// (a player whose unit prefab is the player). Returns the index in components of a copier on
/// such a cycle and sets fault to one line naming its object, field and the chain; -1 when
/// every copy ends.
int FindCopyCycle(const Scene& scene, const std::vector<ComponentId>& components,
                  std::string& fault);

}  // namespace hop
