// rillway_image_diff BEFORE.png AFTER.png [DIFF.png]: how far two screenshots of the same frame lie
// apart, for checking that a change kept the look: the pixels that differ, the largest difference of
// a colour channel, the mean absolute difference per channel, and how many pixels differ by more than
// a few levels. DIFF.png, when named, shows the differing pixels, amplified eight times, on black.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: rillway_image_diff BEFORE.png AFTER.png [DIFF.png]\n");
        return 2;
    }
    int w[2];
    int h[2];
    int channels = 0;
    unsigned char* pixels[2];
    for (int i = 0; i < 2; ++i) {
        pixels[i] = stbi_load(argv[1 + i], &w[i], &h[i], &channels, 3);
        if (!pixels[i]) {
            std::fprintf(stderr, "rillway_image_diff: cannot read %s\n", argv[1 + i]);
            return 1;
        }
    }
    if (w[0] != w[1] || h[0] != h[1]) {
        std::fprintf(stderr, "rillway_image_diff: the sizes differ (%dx%d, %dx%d)\n", w[0], h[0], w[1], h[1]);
        return 1;
    }
    const long count = static_cast<long>(w[0]) * h[0];
    long differing = 0;
    long beyondFew = 0;
    int largest = 0;
    double total = 0.0;
    std::vector<unsigned char> diff(static_cast<std::size_t>(count) * 3, 0);
    for (long p = 0; p < count; ++p) {
        int pixelLargest = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(pixels[0][p * 3 + c] - pixels[1][p * 3 + c]);
            pixelLargest = std::max(pixelLargest, d);
            total += d;
            diff[static_cast<std::size_t>(p * 3 + c)] = static_cast<unsigned char>(std::min(255, d * 8));
        }
        if (pixelLargest > 0) ++differing;
        if (pixelLargest > 3) ++beyondFew;
        largest = std::max(largest, pixelLargest);
    }
    std::printf(
        "%dx%d: %ld pixels differ (%.3f%%), %ld by more than 3 levels; largest channel difference %d; mean "
        "%.4f\n",
        w[0], h[0], differing, 100.0 * static_cast<double>(differing) / static_cast<double>(count), beyondFew,
        largest, total / static_cast<double>(count * 3));
    if (argc > 3 && !stbi_write_png(argv[3], w[0], h[0], 3, diff.data(), w[0] * 3)) {
        std::fprintf(stderr, "rillway_image_diff: cannot write %s\n", argv[3]);
        return 1;
    }
    stbi_image_free(pixels[0]);
    stbi_image_free(pixels[1]);
    return 0;
}
