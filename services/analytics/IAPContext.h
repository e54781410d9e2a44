// The store context the store events carry; every value starts null.
#pragma once

#include <optional>
#include <string>

namespace Velnora::Orbelkit {

struct IAPContext {
    std::optional<std::string> ItemSource;  // "item_source"
    std::optional<std::string> Screen;      // "screen"
    std::optional<std::string> Order;       // "order"
    std::optional<std::string> Package;     // "package"
};

}  // namespace Velnora::Orbelkit
