#pragma once

namespace hop {

/// Lets the browser's audio contexts behind OpenAL play: phones keep them suspended until the
/// player has touched the page, so this is called on every touch end, mouse release and key
/// press until it takes, and when the page shows again.
void ResumeWebAudio();
/// Silences the browser's audio contexts while the page is hidden.
void SuspendWebAudio();

}  // namespace hop
