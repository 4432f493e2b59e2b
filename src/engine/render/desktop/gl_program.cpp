/*
 * Compiles a vertex and a fragment stage, links them and owns the resulting program until a later
 * build replaces it or the object dies. A GL context must be current for both.
 */
#include "engine/render/desktop/gl_program.h"

#include <epoxy/gl.h>

#include <vector>

#include "engine/core/log.h"

namespace eng {
namespace {

// Desktop GL 3.3, or WebGL 2: the sources themselves keep to what GLSL ES 3.00 accepts.
#ifdef __EMSCRIPTEN__
constexpr const char* kHeader = "#version 300 es\n";
#else
constexpr const char* kHeader = "#version 330 core\n";
#endif

GLuint compile(const std::string& name, GLenum stage, const char* source) {
    GLuint s = glCreateShader(stage);
    // GLSL wants the version line ahead of everything else, so it goes in as the first string;
    // null lengths mean both are null-terminated.
    const char* parts[2] = {kHeader, source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(len) + 1);
        glGetShaderInfoLog(s, len, nullptr, log.data());
        ELOG_ERROR("shader {} ({}) does not compile: {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                   log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages have been compiled by now, so one failed build logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; it goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(len) + 1);
        glGetProgramInfoLog(p, len, nullptr, log.data());
        ELOG_ERROR("shader {} does not link: {}", name, log.data());
        glDeleteProgram(p);
        return false;
    }
    // Reached only after a good link, so a failed rebuild keeps the earlier program.
    if (id_) glDeleteProgram(id_);
    id_ = p;
    return true;
}

// Gives -1 for a name the linked program does not use, which glUniform calls ignore.
int GlProgram::uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace eng
