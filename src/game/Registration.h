#pragma once

namespace hop {

/// Makes every component class of the engine and the game known to the scene file.
void RegisterAllComponents();

}  // namespace hop
