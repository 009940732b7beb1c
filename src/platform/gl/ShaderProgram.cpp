/*
 * Builds a GLSL program from two source strings and answers uniform lookups from a cache. A build
 * compiles the vertex stage, then the fragment stage, links them, and swaps the result in only
 * after linking succeeded, so a failed rebuild leaves the earlier program and its cached locations
 * in use.
 */
#include "platform/gl/ShaderProgram.h"

#include "platform/log/Log.h"

#include <vector>

namespace wm::gl {
namespace {

unsigned long gCompiles = 0;

// The buffer holds at least one zeroed character, so a shader with no log gives an empty string
// instead of a read from an empty vector.
std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text.data();
}

GLuint compile(std::string_view name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log::error("shader {} ({}): {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                   shaderLog(shader));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

unsigned long ShaderProgram::compiles() {
    return gCompiles;
}

bool ShaderProgram::build(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    ++gCompiles;
    const GLuint vertex = compile(name, GL_VERTEX_SHADER, vertexSource);
    // A failed vertex stage skips this compile, so a zero here stands for failure of either stage.
    const GLuint fragment = vertex ? compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!fragment) {
        if (vertex) glDeleteShader(vertex);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion, so both live until the program itself is
    // deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, text.data());
        log::error("shader {}: link failed: {}", name, text.data());
        glDeleteProgram(program);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = program;
    // Locations belong to one linked program; the old ones could point at other uniforms in the
    // new program.
    uniforms_.clear();
    return true;
}

GLint ShaderProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    // A location of −1 is cached too, so a missing name is asked of the driver once per build.
    if (it == uniforms_.end()) it = uniforms_.emplace(name, glGetUniformLocation(program_, name)).first;
    return it->second;
}

} // namespace wm::gl
