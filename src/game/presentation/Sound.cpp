#include "game/presentation/Sound.h"

namespace hop {

void Sound::Reflect(FieldVisitor& v) {
    v.Visit("name", name);
    v.Visit("clip", clip);
    v.Visit("volume", volume);
    v.Visit("volumeVariance", volumeVariance);
    v.Visit("pitch", pitch);
    v.Visit("pitchVariance", pitchVariance);
    v.Visit("loop", loop);
    v.Visit("source", source);
}

}  // namespace hop
