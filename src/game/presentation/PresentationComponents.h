#pragma once

namespace hop {

/// Makes the presentation components known to the scene file.
void RegisterPresentationComponents();

}  // namespace hop
