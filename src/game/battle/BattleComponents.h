#pragma once

namespace hop {

/// Makes the battle components known to the scene file.
void RegisterBattleComponents();

}  // namespace hop
