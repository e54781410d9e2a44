#include "FragmentCount.h"

#include <epoxy/gl.h>

namespace bench {

FragmentCount::FragmentCount() {
    if (epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) glGenQueries(1, &_query);
}

FragmentCount::~FragmentCount() {
    if (_query) glDeleteQueries(1, &_query);
}

void FragmentCount::Begin() {
    if (_query) glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, _query);
}

std::uint64_t FragmentCount::End() {
    if (!_query) return 0;
    glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    GLuint64 count = 0;
    glGetQueryObjectui64v(_query, GL_QUERY_RESULT, &count);
    return count;
}

}  // namespace bench
