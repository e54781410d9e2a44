// The range checks a type runs on its values once a document has been read into it: a data asset or
// a component with `void CheckFields(FieldChecks&) const` is checked at load, and each failure names
// the file and the field just as a reading error does.
#pragma once

#include "assets/ReadContext.h"
#include "core/Math3d.h"

#include <fmt/format.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class FieldChecks {
public:
    explicit FieldChecks(ReadContext& context) : _context(context) {}

    // Fails with `message`, naming `field`, unless `holds`.
    void Require(bool holds, std::string_view field, const std::string& message) {
        if (holds) return;
        FieldScope scope(_context, std::string(field));
        _context.Fail(message);
    }

    void Positive(std::string_view field, float value) { Require(value > 0.0f, field, fmt::format("must be above 0, got {:g}", value)); }
    void Negative(std::string_view field, float value) { Require(value < 0.0f, field, fmt::format("must be below 0, got {:g}", value)); }
    void NotNegative(std::string_view field, float value) {
        Require(value >= 0.0f, field, fmt::format("cannot be negative, got {:g}", value));
    }
    void Within(std::string_view field, float value, float low, float high) {
        Require(value >= low && value <= high, field, fmt::format("must be from {:g} to {:g}, got {:g}", low, high, value));
    }
    void AtMost(std::string_view field, float value, float high) {
        Require(value <= high, field, fmt::format("must be at most {:g}, got {:g}", high, value));
    }
    // A [min, max] range.
    void Ordered(std::string_view field, const vec2& range) {
        Require(range.x <= range.y, field,
                fmt::format("a [min, max] range, but its min {:g} is above its max {:g}", range.x, range.y));
    }
    void NotEmpty(std::string_view field, std::size_t size) { Require(size > 0, field, "cannot be empty"); }

    // The checks of a nested record, its fields named below `field`.
    template <typename Record>
    void Nested(std::string_view field, const Record& record) {
        FieldScope scope(_context, std::string(field));
        record.CheckFields(*this);
    }

    ReadContext& Context() { return _context; }

private:
    ReadContext& _context;
};

template <typename T>
concept CheckedFields = requires(const T& value, FieldChecks& checks) { value.CheckFields(checks); };

}  // namespace platform
