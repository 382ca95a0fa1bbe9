#include "engine/render/GlProgram.h"

#include <GLES3/gl3.h>

namespace hop {

namespace {

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

/// Why a program did not link: the first stage that did not compile, or the link itself.
std::string LinkFailure(const StartedProgram& started) {
    for (GLuint shader : {started.vertex, started.fragment}) {
        GLint ok = GL_FALSE;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[512] = {};
            glGetShaderInfoLog(shader, sizeof log, nullptr, log);
            return std::string("shader compile failed: ") + log;
        }
    }
    return "shader link failed";
}

}  // namespace

StartedProgram StartProgram(const char* vertexSource, const char* fragmentSource) {
    StartedProgram started;
    started.vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    started.fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    started.program = glCreateProgram();
    glAttachShader(started.program, started.vertex);
    glAttachShader(started.program, started.fragment);
    glLinkProgram(started.program);
    return started;
}

uint32_t FinishProgram(const StartedProgram& started, std::string& error) {
    // Asking for the link status is what waits; only a failed link asks the stages, for the
    // compiler's message.
    GLint ok = GL_FALSE;
    glGetProgramiv(started.program, GL_LINK_STATUS, &ok);
    GLuint program = started.program;
    if (!ok) {
        error = LinkFailure(started);
        glDeleteProgram(program);
        program = 0;
    }
    glDeleteShader(started.vertex);
    glDeleteShader(started.fragment);
    return program;
}

uint32_t LinkProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
    return FinishProgram(StartProgram(vertexSource, fragmentSource), error);
}

}  // namespace hop
