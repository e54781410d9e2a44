// The error for a packaged document that cannot be read or holds a value out of its range: it names
// the file and, where there is one, the field.
#pragma once

#include "core/ContentError.h"

#include <string>

namespace platform {

class AssetError : public ContentError {
public:
    AssetError(const std::string& file, const std::string& field, const std::string& message)
        : ContentError(field.empty() ? file + ": " + message : file + ": " + field + ": " + message),
          _file(file),
          _field(field) {}

    const std::string& File() const { return _file; }
    const std::string& Field() const { return _field; }

private:
    std::string _file;
    std::string _field;
};

}  // namespace platform
