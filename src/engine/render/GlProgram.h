#pragma once

#include <cstdint>
#include <string>

namespace hop {

/// Compiles and links a GLSL ES program; 0 with a one-line error when either stage fails.
uint32_t LinkProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace hop
