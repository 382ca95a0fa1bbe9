/*
 * Starts four shader programs before finishing any of them, then finishes them in order and checks
 * what each yields: a nonzero program with no error, or zero with a message telling whether
 * compiling or linking failed. The fixture's offscreen window is opened before each test body, so
 * the GL calls have a context to run in.
 */
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/desktop/SdlWindow.h"
#include "engine/render/GlProgram.h"

namespace hop {
namespace {

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 position;
void main() { gl_Position = vec4(position, 1.0); })";
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
out vec4 colour;
void main() { colour = vec4(1.0); })";
// Serves as either stage: the undeclared name makes it fail to compile as a vertex and as a
// fragment shader.
constexpr const char* kBroken = R"(#version 300 es
void main() { gl_Position = no_such_thing; })";
// Each stage compiles, but the fragment stage reads what the vertex stage never writes.
constexpr const char* kUnmatchedFragment = R"(#version 300 es
precision mediump float;
in vec3 missing;
out vec4 colour;
void main() { colour = vec4(missing, 1.0); })";

class GlProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window_ = SdlWindow::Open(16, 16, true, error);
        ASSERT_NE(window_, nullptr) << error;
    }

    std::unique_ptr<SdlWindow> window_;
};

TEST_F(GlProgramTest, ProgramsStartedTogetherFinishLinkedOrWithTheirStagesError) {
    StartedProgram good = StartProgram(kVertex, kFragment);
    StartedProgram brokenVertex = StartProgram(kBroken, kFragment);
    StartedProgram brokenFragment = StartProgram(kVertex, kBroken);
    StartedProgram unmatched = StartProgram(kVertex, kUnmatchedFragment);
    std::string error;
    uint32_t program = FinishProgram(good, error);
    EXPECT_NE(program, 0U);
    EXPECT_EQ(error, "");
    glDeleteProgram(program);

    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix and leaves the rest of the message free.
    EXPECT_EQ(FinishProgram(brokenVertex, error), 0U);
    EXPECT_EQ(error.rfind("shader compile failed: ", 0), 0U) << error;
    // Emptied so that the next check cannot pass on the text of the previous failure.
    error.clear();
    EXPECT_EQ(FinishProgram(brokenFragment, error), 0U);
    EXPECT_EQ(error.rfind("shader compile failed: ", 0), 0U) << error;
    error.clear();
    EXPECT_EQ(FinishProgram(unmatched, error), 0U);
    EXPECT_EQ(error, "shader link failed");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace hop
