#pragma once

namespace hop {

/// Makes the engine's own component classes known to the scene file.
void RegisterEngineComponents();

}  // namespace hop
