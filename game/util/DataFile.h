// Reading one of the game's property-list data files by its asset name, with the one line on
// stderr that a missing or malformed file gets.
#pragma once

#include <string>

#include "engine/base/Value.h"

class DataFile {
public:
    /// Reads the property list `file` (an asset name such as "planes/aldane-fleet.xml") into
    /// `out`. False, with one line on stderr naming the file and the problem ("missing", or
    /// the reader's error with its byte offset), when it is missing or malformed; `out` is
    /// then Null.
    [[nodiscard]] static bool read(const std::string& file, engine::Value& out);
    /// The same without a word on stderr: when it returns false, `problem` says what the line
    /// would have said after the file name, for a caller that says it with its consequence.
    [[nodiscard]] static bool read(const std::string& file, engine::Value& out,
                                   std::string& problem);
    /// What `value` is, for messages: "nothing", "a boolean", "a number", "a string", "an
    /// array" or "a dictionary".
    static const char* typeName(const engine::Value& value);
};
