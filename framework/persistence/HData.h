// HData<T>: a saved value that tells its listeners of every change. Only the value is stored; the
// listeners live with the object, so a block read back from its file has none.
#pragma once

#include "framework/events/Callback.h"
#include "serialize/KeyedArchive.h"

#include <utility>

namespace Halcor {

template <typename T>
class HData {
public:
    HData() = default;
    explicit HData(T defaultValue) : _data(std::move(defaultValue)) {}
    // Listeners hold on to this object: it is never copied.
    HData(const HData&) = delete;
    HData& operator=(const HData&) = delete;

    const T& Data() const { return _data; }
    // A value equal to the current one changes nothing and raises nothing; another one is stored,
    // then OnDataChanged runs with it.
    void SetData(T value) {
        if (value == _data) return;
        _data = std::move(value);
        OnDataChanged(_data);
    }

    Callback<T> OnDataChanged;

    template <class Archive>
    void serialize(Archive& archive) {
        archive(platform::Field("_data", _data));
    }

private:
    T _data{};
};

}  // namespace Halcor
