// Counts fragments between Begin and End on whatever OpenGL context is current, in one of two ways:
//   - Shaded: the fragments that pass the depth test (an occlusion query). A surface whose shader
//     neither discards nor writes depth is depth-tested before it is shaded, so these are the fragments
//     whose shader ran and whose colour was written, overdraw included; the few a discarding shader
//     (the particles) throws away after shading are not counted.
//   - Rasterized: the pipeline statistics query's fragment shader invocations
//     (GL_ARB_pipeline_statistics_query). Mesa's llvmpipe counts these before the depth test, sixteen
//     for every 4x4 block a triangle touches, so it also counts what the depth test rejects unshaded and
//     the pixels outside small triangles: a measure of the rasteriser's work, not of the shading.
// A count's query changes what the driver runs (llvmpipe counts passed fragments in the shader), so
// the benchmarks count shaded fragments over frames they do not time.
#pragma once

#include <cstdint>

namespace bench {

class FragmentCount {
public:
    enum class What { Shaded, Rasterized };

    explicit FragmentCount(What what);
    ~FragmentCount();
    FragmentCount(const FragmentCount&) = delete;
    FragmentCount& operator=(const FragmentCount&) = delete;

    // Rasterized needs the pipeline statistics extension; without it nothing is counted.
    bool Available() const { return _query != 0; }
    void Begin();
    // Waits for the result.
    std::uint64_t End();

private:
    unsigned _target = 0;
    unsigned _query = 0;
};

}  // namespace bench
