// SingletonAsset<T>: the one data asset of type T, loaded on first use from
// "SingletonAssets/<Namespace>.<TypeName>" in the packaged resources and kept from then on.
#pragma once

#include "assets/AssetDatabase.h"
#include "assets/DataAsset.h"
#include "core/Format.h"
#include "core/TypeName.h"
#include "scene/Runtime.h"

#include <stdexcept>
#include <string>

namespace Halcor {

template <typename T>
class SingletonAsset : public platform::DataAsset {
public:
    static inline const std::string SOSFolderName = "SingletonAssets";

    // The asset's path in the packaged resources, and its document.
    static std::string AssetPath() { return platform::FormatComposite("{0}/{1}", SOSFolderName, platform::TypeNameOf<T>()); }
    static std::string AssetFile() { return AssetPath() + ".json"; }

    // The asset, or null when there is none; a missing asset is looked up again on the next call.
    static T* Instance() {
        if (_instance.Empty()) _instance = platform::AssetDatabase::Of(platform::Runtime::Current()).Load<T>(AssetPath());
        return _instance.Get();
    }

    // The asset for the properties that read it: a missing asset is a content error naming its file.
    static T& Required() {
        if (T* instance = Instance()) return *instance;
        throw platform::AssetError(AssetFile(), "",
                                   "missing from the packaged resources in " +
                                       platform::AssetDatabase::Of(platform::Runtime::Current()).Root().string());
    }

private:
    static inline platform::Ref<T> _instance;
};

// A data asset told when the runtime enables and disables it.
class BehaviourAsset : public platform::DataAsset {
public:
    virtual void OnBegin() {}
    virtual void OnEnd() {}

    void OnEnabled() override { OnBegin(); }
    void OnDisabled() override { OnEnd(); }
};

}  // namespace Halcor
