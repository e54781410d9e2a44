// Procedural images for the game's own icons and panels: white shapes on transparent pixels, with
// anti-aliased edges, to be tinted by the image colour. Each call makes a new image.
#pragma once

#include "render/Overlay.h"
#include "render/Sprite.h"

#include <memory>

namespace platform {

namespace UiShapes {

std::shared_ptr<OverlayImage> RoundedRect(int width, int height, float radius);
std::shared_ptr<OverlayImage> Disc(int diameter);
// A circle outline `thickness` pixels wide, inside the diameter.
std::shared_ptr<OverlayImage> Ring(int diameter, float thickness);
// A star with `points` tips (at least 3) pointing up, its inner corners at `innerRatio` of the radius.
std::shared_ptr<OverlayImage> Star(int diameter, int points = 5, float innerRatio = 0.45f);

// A play sign: a triangle pointing right with rounded corners, centred in a square `size` wide.
std::shared_ptr<OverlayImage> Play(int size);
// A video camera: a rounded body with a lens widening to the right, centred in a square `size` wide.
std::shared_ptr<OverlayImage> Video(int size);

// A sprite showing the whole image.
std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<const OverlayImage> image);

// A version number no other image has had; images made here already carry one.
std::uint64_t NextImageVersion();

}  // namespace UiShapes

}  // namespace platform
