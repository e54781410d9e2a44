// A saved block to the bytes of its file and back: cereal's keyed archive inside the checked frame.
// Reading checks the frame before cereal sees a byte, so only intact payloads are ever parsed.
#pragma once

#include "serialize/BlockFrame.h"
#include "serialize/KeyedArchive.h"

#include <cereal/types/map.hpp>
#include <cereal/types/vector.hpp>

#include <span>
#include <string_view>
#include <vector>

namespace platform {

template <class T>
std::vector<std::uint8_t> SerializeBlock(std::string_view tag, const T& block) {
    KeyedOutputArchive archive;
    archive(block);
    return BlockFrame::Wrap(tag, archive.Take());
}

// Fills `block` from the bytes of a file; throws FrameError or SerializeError when they do not hold one.
template <class T>
void DeserializeBlock(std::span<const std::uint8_t> bytes, std::string_view tag, T& block) {
    KeyedInputArchive archive(BlockFrame::Unwrap(bytes, tag));
    archive(block);
}

}  // namespace platform
