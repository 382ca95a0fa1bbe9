#pragma once

namespace hop {

/// Makes the flow components known to the scene file.
void RegisterFlowComponents();

}  // namespace hop
