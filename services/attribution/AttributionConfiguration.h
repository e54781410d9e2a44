// The attribution service's configuration asset ("vantrace"): the developer key and the store
// application id, and the https address events are also posted to (empty: none). The key is a
// secret: it is passed to the attribution SDK and never logged.
#pragma once

#include "assets/DataAsset.h"
#include "assets/FieldCodec.h"
#include "core/TypeName.h"

#include <string>

namespace Velnora::Orbelkit {

class AttributionConfiguration : public platform::DataAsset {
    RW_TYPE_NAME("Velnora.Orbelkit.AttributionConfiguration");

public:
    std::string_view RegisteredTypeName() const override { return TypeName; }

    std::string devKey;
    std::string appId;
    std::string endpoint;

    // Throws platform::AssetError naming `file` when the endpoint is set but is not an https address.
    void Validate(const std::string& file) const;

    static void Describe(platform::StructFields<AttributionConfiguration>& fields) {
        fields.Field("devKey", &AttributionConfiguration::devKey)
            .Field("appId", &AttributionConfiguration::appId)
            .Field("endpoint", &AttributionConfiguration::endpoint);
    }
};

}  // namespace Velnora::Orbelkit
