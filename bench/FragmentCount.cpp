/*
 * Wraps one OpenGL query whose target is chosen at construction; an unsupported count leaves the
 * query at zero, which turns the other calls into no-ops.
 */
#include "FragmentCount.h"

#include <epoxy/gl.h>

namespace bench {

FragmentCount::FragmentCount(What what) {
    if (what == What::Shaded) {
        _target = GL_SAMPLES_PASSED;
    } else if (epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) {
        _target = GL_FRAGMENT_SHADER_INVOCATIONS_ARB;
    }
    if (_target) glGenQueries(1, &_query);
}

FragmentCount::~FragmentCount() {
    if (_query) glDeleteQueries(1, &_query);
}

void FragmentCount::Begin() {
    if (_query) glBeginQuery(_target, _query);
}

std::uint64_t FragmentCount::End() {
    // Zero here can also mean that nothing was counted.
    if (!_query) return 0;
    glEndQuery(_target);
    GLuint64 count = 0;
    glGetQueryObjectui64v(_query, GL_QUERY_RESULT, &count);
    return count;
}

}  // namespace bench
