// Writes Values as an XML property list (the format PlistReader reads): dictionaries with
// their keys sorted, so the same values always give the same bytes; reals with enough digits
// to read back exactly.
#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

class PlistWriter {
public:
    /// The whole document for a top-level value (usually a dictionary). Null values are
    /// written as empty strings.
    [[nodiscard]] static std::string toXml(const Value& root);
    /// The same for a top-level dictionary, read where it is (no copy into a Value).
    [[nodiscard]] static std::string toXml(const ValueMap& dictionary);
};

}  // namespace engine
