#include "engine/camera/FramingSet.h"

#include <cstddef>

namespace hop {

namespace {

/// Room for the largest army and enemy side with their blocks and flags, each unit twice (where
/// it stands and where it heads), so a frame never grows the list.
constexpr size_t kReservedSpheres = 1024;

}  // namespace

FramingSet::FramingSet() {
    spheres_.reserve(kReservedSpheres);
}

}  // namespace hop
