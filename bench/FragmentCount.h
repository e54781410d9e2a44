// Counts the fragments the GPU shades between Begin and End, through the pipeline statistics query
// (GL_ARB_pipeline_statistics_query), on whatever OpenGL context is current. Without the extension it
// counts nothing and says so.
#pragma once

#include <cstdint>

namespace bench {

class FragmentCount {
public:
    FragmentCount();
    ~FragmentCount();
    FragmentCount(const FragmentCount&) = delete;
    FragmentCount& operator=(const FragmentCount&) = delete;

    bool Available() const { return _query != 0; }
    void Begin();
    // Waits for the result.
    std::uint64_t End();

private:
    unsigned _query = 0;
};

}  // namespace bench
