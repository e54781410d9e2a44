/*
 * Checks a frame's size, forces its alpha to opaque and saves it as PNG through stb_image_write,
 * whose implementation is compiled here.
 */
#include "render/Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <stdexcept>

namespace platform {

void WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // Multiplied in size_t, not int; a 2 by 2 frame needs at least 16 bytes, and extra bytes are
    // tolerated.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw std::runtime_error("no frame to write to " + file.string());
    }
    // The window has no use for alpha: store the frame opaque.
    std::vector<std::uint8_t> opaque(rgba);
    for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    // Zero means failure; the stride assumes rows without padding.
    if (!stbi_write_png(file.string().c_str(), width, height, 4, opaque.data(), width * 4)) {
        throw std::runtime_error("could not write the screenshot " + file.string());
    }
}

}  // namespace platform
