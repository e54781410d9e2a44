// The ad network's configuration asset ("admesh"): the application keys and the start-up switches.
#pragma once

#include "assets/DataAsset.h"
#include "assets/FieldCodec.h"
#include "core/TypeName.h"

#include <string>

namespace Velnora::Orbelkit {

class AdNetworkConfiguration : public platform::DataAsset {
    RW_TYPE_NAME("Velnora.Orbelkit.AdNetworkConfiguration");

public:
    std::string_view RegisteredTypeName() const override { return TypeName; }

    std::string appKeyIos;      // not read
    std::string appKeyAndroid;  // the key the ad network is started with, on every platform
    bool consent = false;       // not read: consent is always given
    bool validIntegration = true;
    bool debugAdapters = true;

    const std::string& GetKey() const { return appKeyAndroid; }

    static void Describe(platform::StructFields<AdNetworkConfiguration>& fields) {
        fields.Field("appKeyIos", &AdNetworkConfiguration::appKeyIos)
            .Field("appKeyAndroid", &AdNetworkConfiguration::appKeyAndroid)
            .Field("consent", &AdNetworkConfiguration::consent)
            .Field("validIntegration", &AdNetworkConfiguration::validIntegration)
            .Field("debugAdapters", &AdNetworkConfiguration::debugAdapters);
    }
};

}  // namespace Velnora::Orbelkit
