#pragma once
/// ShaderProgram: a linked GLSL program and its uniform locations. Needs a current context.

#include <GLES3/gl3.h>
#include <string>
#include <string_view>
#include <unordered_map>

namespace wm::gl {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Compiles and links; false with the driver's log written to the engine log under `name`.
    bool build(std::string_view name, const char* vertexSource, const char* fragmentSource);
    void use() const { glUseProgram(program_); }
    /// −1 when the program has no such active uniform.
    GLint uniform(const char* name);
    bool valid() const { return program_ != 0; }

    /// Lets the driver free its shader compiler's memory (the built-in function library it
    /// keeps after a compile: megabytes on Mesa). Built programs stay usable; the next build
    /// sets the compiler up again.
    static void releaseCompiler() { glReleaseShaderCompiler(); }
    /// Programs this process has compiled so far (failed ones too): a caller that sees the
    /// count move knows the compiler was set up again.
    static unsigned long compiles();

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

} // namespace wm::gl
