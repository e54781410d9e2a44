// What the house-ad network serves and how long things take: its placements with their rewards, the
// creatives (cards promoting the game's own songs), the templates of the full-screen card and of the
// banner strip, and the load, watch and end-card times in seconds of the runtime's unscaled clock.
#pragma once

#include "assets/DataAsset.h"
#include "assets/FieldCodec.h"
#include "scene/SceneObject.h"
#include "core/Color.h"
#include "core/TypeName.h"

#include <string>
#include <vector>

namespace platform {

struct HouseAdPlacement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 1;

    static void Describe(StructFields<HouseAdPlacement>& fields) {
        fields.Field("name", &HouseAdPlacement::name)
            .Field("rewardName", &HouseAdPlacement::rewardName)
            .Field("rewardAmount", &HouseAdPlacement::rewardAmount);
    }
};

struct HouseAdCreative {
    std::string title;    // the song
    std::string artist;
    std::string tagline;  // the call to action under it
    Color top = Color::White();     // the card's upper colour
    Color bottom = Color::Black();  // and its lower one
    Color accent = Color::White();  // disc, bars and progress

    static void Describe(StructFields<HouseAdCreative>& fields) {
        fields.Field("title", &HouseAdCreative::title)
            .Field("artist", &HouseAdCreative::artist)
            .Field("tagline", &HouseAdCreative::tagline)
            .Field("top", &HouseAdCreative::top)
            .Field("bottom", &HouseAdCreative::bottom)
            .Field("accent", &HouseAdCreative::accent);
    }
};

class HouseAdCatalog : public DataAsset {
    RW_TYPE_NAME("platform.HouseAdCatalog");

public:
    std::string_view RegisteredTypeName() const override { return TypeName; }

    float LoadSeconds() const { return _loadSeconds; }
    float VideoSeconds() const { return _videoSeconds; }
    float InterstitialSeconds() const { return _interstitialSeconds; }
    float EndCardSeconds() const { return _endCardSeconds; }
    // The roots of the card's and the strip's templates.
    SceneObject* Overlay() const { return _overlay.Get(); }
    SceneObject* Banner() const { return _banner.Get(); }
    // The first placement of each kind is its default.
    const std::vector<HouseAdPlacement>& Placements() const { return _placements; }
    const std::vector<HouseAdCreative>& Creatives() const { return _creatives; }

    // Throws AssetError naming `file` and the field when a value is out of its range or missing.
    void Validate(const std::string& file) const;

    static void Describe(StructFields<HouseAdCatalog>& fields) {
        fields.Field("loadSeconds", &HouseAdCatalog::_loadSeconds)
            .Field("videoSeconds", &HouseAdCatalog::_videoSeconds)
            .Field("interstitialSeconds", &HouseAdCatalog::_interstitialSeconds)
            .Field("endCardSeconds", &HouseAdCatalog::_endCardSeconds)
            .Field("overlay", &HouseAdCatalog::_overlay)
            .Field("banner", &HouseAdCatalog::_banner)
            .Field("placements", &HouseAdCatalog::_placements)
            .Field("creatives", &HouseAdCatalog::_creatives);
    }

private:
    float _loadSeconds = 2.0f;
    float _videoSeconds = 6.0f;
    float _interstitialSeconds = 4.0f;
    float _endCardSeconds = 1.5f;
    Ref<SceneObject> _overlay;
    Ref<SceneObject> _banner;
    std::vector<HouseAdPlacement> _placements;
    std::vector<HouseAdCreative> _creatives;
};

}  // namespace platform
