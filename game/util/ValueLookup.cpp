/*
 * Looks the key up once and converts the entry found, so the fallback stands in for a missing key,
 * not for an entry of another type.
 */
#include "util/ValueLookup.h"

float floatOr(const engine::ValueMap& map, const char* key, float fallback) {
    const engine::Value* v = engine::findValue(map, key);
    return v ? v->asFloat() : fallback;
}

int intOr(const engine::ValueMap& map, const char* key, int fallback) {
    const engine::Value* v = engine::findValue(map, key);
    return v ? v->asInt() : fallback;
}

std::string stringOr(const engine::ValueMap& map, const char* key, const std::string& fallback) {
    const engine::Value* v = engine::findValue(map, key);
    return v ? v->asString() : fallback;
}
