/*
 * Checks a catalogue field by field and throws at the first bad value, giving list entries by
 * index, such as placements[2].name.
 */
#include "ads/HouseAdCatalog.h"

#include "assets/AssetError.h"

#include <cmath>
#include <string>

namespace platform {
namespace {

void CheckSeconds(const std::string& file, const char* field, float value, float minimum) {
    // NaN would pass both comparisons, so finiteness is tested first.
    if (!std::isfinite(value) || value < minimum || value > 600.0f) {
        throw AssetError(file, field, "expected seconds between " + std::to_string(minimum) + " and 600, got " +
                                          std::to_string(value));
    }
}

}  // namespace

void HouseAdCatalog::Validate(const std::string& file) const {
    CheckSeconds(file, "loadSeconds", _loadSeconds, 0.0f);
    // Watch times must be at least 0.1 s, while loading and the end card may take 0 s.
    CheckSeconds(file, "videoSeconds", _videoSeconds, 0.1f);
    CheckSeconds(file, "interstitialSeconds", _interstitialSeconds, 0.1f);
    CheckSeconds(file, "endCardSeconds", _endCardSeconds, 0.0f);
    if (!_overlay) throw AssetError(file, "overlay", "the card's template is missing");
    if (!_banner) throw AssetError(file, "banner", "the banner's template is missing");
    // The network falls back to the first placement for an unknown name, so the list cannot be
    // empty.
    if (_placements.empty()) throw AssetError(file, "placements", "at least one placement is needed");
    for (std::size_t i = 0; i < _placements.size(); ++i) {
        const std::string field = "placements[" + std::to_string(i) + "]";
        if (_placements[i].name.empty()) throw AssetError(file, field + ".name", "a placement needs a name");
        // A reward of 0 is accepted.
        if (_placements[i].rewardAmount < 0) throw AssetError(file, field + ".rewardAmount", "cannot be negative");
    }
    // The network picks creatives modulo their count, which would divide by zero on an empty list.
    if (_creatives.empty()) throw AssetError(file, "creatives", "at least one creative is needed");
    for (std::size_t i = 0; i < _creatives.size(); ++i) {
        if (_creatives[i].title.empty()) {
            throw AssetError(file, "creatives[" + std::to_string(i) + "].title", "a creative needs a title");
        }
    }
}

}  // namespace platform
