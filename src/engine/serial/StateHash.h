#pragma once

#include <cstdint>
#include <string>

namespace hop {

class Scene;

/// A 64-bit FNV-1a hash of the scene's state: every object's creation number, name, active
/// flags and local transform, and every reflected field of its components (velocities among
/// them), floats by their exact bits. Two runs that hash alike in a frame are in the same state,
/// so comparing hashes frame by frame finds the first frame where two builds part.
uint64_t StateHash(const Scene& scene);

/// hash as 16 lower-case hex digits.
std::string HashHex(uint64_t hash);

}  // namespace hop
