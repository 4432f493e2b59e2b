#pragma once
// A linked GLSL program. Sources are written once for GL 3.3 core and GLES 3.0: the
// version line is the only difference and is added here.
#include <string>

namespace eng {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // False, with the compiler's log, when a stage does not compile or link.
    bool build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    unsigned id() const { return id_; }
    int uniform(const char* name) const;

private:
    unsigned id_ = 0;
};

}  // namespace eng
