// Entries of the data files' dictionaries read with a fall-back for a missing key, for the
// loaders of levels, airports, runways, textures, the catalogue, pages and languages.
#pragma once

#include <string>

#include "engine/base/Value.h"

// The entry `key` of `map` as a number, or `fallback` when there is no such key. An entry of
// another type converts as Value::asFloat / asInt do.
float floatOr(const engine::ValueMap& map, const char* key, float fallback);
int intOr(const engine::ValueMap& map, const char* key, int fallback);

// The entry `key` of `map` as text, or `fallback` when there is no such key.
std::string stringOr(const engine::ValueMap& map, const char* key,
                     const std::string& fallback = std::string());
