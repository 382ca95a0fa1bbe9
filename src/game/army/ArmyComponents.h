#pragma once

namespace hop {

/// Makes the army components known to the scene file.
void RegisterArmyComponents();

}  // namespace hop
