// Writes a frame read back from the renderer (RGBA8 rows from the top) as a PNG file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {

// Throws std::runtime_error when the file cannot be written.
void WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace platform
