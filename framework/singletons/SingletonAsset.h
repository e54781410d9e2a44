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

    // The asset, or null when there is none; a missing asset is looked up again on the next call.
    static T* Instance() {
        if (_instance.Empty()) {
            std::string path = platform::FormatComposite("{0}/{1}", SOSFolderName, platform::TypeNameOf<T>());
            _instance = platform::AssetDatabase::Of(platform::Runtime::Current()).Load<T>(path);
        }
        return _instance.Get();
    }

    // The asset for the properties that read it: a missing asset is an error naming its path.
    static T& Required() {
        if (T* instance = Instance()) return *instance;
        throw std::runtime_error("the data asset " +
                                 platform::FormatComposite("{0}/{1}", SOSFolderName, platform::TypeNameOf<T>()) +
                                 " is missing from the packaged resources");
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
