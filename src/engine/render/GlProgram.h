#pragma once

#include <cstdint>
#include <string>

namespace hop {

/// A program whose stages were handed to the driver, not yet asked how they went.
struct StartedProgram {
    uint32_t program = 0;
    uint32_t vertex = 0;
    uint32_t fragment = 0;
};

/// Starts compiling and linking a GLSL ES program and asks nothing back, so a driver with
/// parallel shader compiling works on it (and on others started meanwhile) until FinishProgram.
StartedProgram StartProgram(const char* vertexSource, const char* fragmentSource);
/// Waits for a started program and lets its stages go; 0 with a one-line error when either
/// stage failed.
uint32_t FinishProgram(const StartedProgram& started, std::string& error);
/// Compiles and links a GLSL ES program; 0 with a one-line error when either stage fails.
uint32_t LinkProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace hop
