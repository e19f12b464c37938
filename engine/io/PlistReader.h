// Reads XML property lists into Values: a `plist` root holding `dict`, `array`, `key`,
// `string`, `integer`, `real`, `true` and `false` (and `date` and `data`, kept as their text).
// Strings keep their entities decoded and their UTF-8 bytes; numbers keep their type (use the
// Value conversions to read "2" or "2.0" stored as strings).
//
// A missing file gives an empty result; a malformed file gives an empty result and one line on
// stderr naming the file and the XML error with its byte offset. Structural slips that leave
// the XML well formed (a key without a value, an unknown element) skip that entry and are
// reported once per file. Nesting deeper than kMaxDepth is refused as malformed, so hostile
// input cannot exhaust the stack.
#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Value.h"

namespace engine {

class PlistReader {
public:
    /// Deepest nesting of dictionaries and arrays accepted.
    static constexpr int kMaxDepth = 256;

    enum class Status { Ok, Missing, Malformed };

    /// Reads the file at the filesystem path `path` into `out` (the top-level dictionary or
    /// array, or Null when the plist holds nothing). On Malformed, `out` is Null and the
    /// problem is written to `error` when given, otherwise printed on stderr.
    static Status readFile(const std::string& path, Value& out, std::string* error = nullptr);
    /// Same for bytes in memory; `name` is used in messages.
    static Status readBuffer(const char* data, size_t size, const std::string& name, Value& out,
                             std::string* error = nullptr);

    /// The file at `path` as a dictionary / array; empty when missing, malformed or of the
    /// other kind (the last reported on stderr).
    [[nodiscard]] static ValueMap readDictionaryFromFile(const std::string& path);
    [[nodiscard]] static ValueVector readArrayFromFile(const std::string& path);
    [[nodiscard]] static ValueMap readDictionaryFromBuffer(const char* data, size_t size,
                                                           const std::string& name);
    [[nodiscard]] static ValueVector readArrayFromBuffer(const char* data, size_t size,
                                                         const std::string& name);
};

}  // namespace engine
