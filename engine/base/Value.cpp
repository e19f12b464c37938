/*
 * Holds the heavier half of Value: copying and destroying its payload, converting between types,
 * and comparing. The payload is a union, so type_, with short_ for strings, decides which member
 * may be read, built or destroyed. Conversions read scalars directly and reach strings through
 * text() or textZ(), which hide where the characters are stored. Changing a value's type goes
 * through move assignment, which releases the old payload first.
 */
#include "engine/base/Value.h"

#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace engine {

// Every payload is held in place, so a Value is 40 bytes wherever it is built (a std::string
// is 32 bytes on 64-bit targets, 12 on wasm32).
static_assert(sizeof(Value) == 40);

namespace {
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
}  // namespace

// Placement new, because no union member exists yet and assigning to one would use an unbuilt
// object.
Value::Value(ValueVector v) : type_(Type::Vector) {
    new (&vector_) ValueVector(std::move(v));
}
Value::Value(ValueMap v) : type_(Type::Map) {
    new (&map_) ValueMap(std::move(v));
}

Value::Value(const Value& other) : type_(other.type_) {
    switch (type_) {
        case Type::Null:
            int_ = 0;
            break;
        case Type::Boolean:
            bool_ = other.bool_;
            break;
        case Type::Integer:
            int_ = other.int_;
            break;
        case Type::Double:
            double_ = other.double_;
            break;
        case Type::String:
            short_ = other.short_;
            if (short_) {
                shortString_ = other.shortString_;
            } else {
                new (&string_) std::string(other.string_);
            }
            break;
        case Type::Vector:
            new (&vector_) ValueVector(other.vector_);
            break;
        case Type::Map:
            new (&map_) ValueMap(other.map_);
            break;
    }
}

// The copy is finished before the old payload is released, so a failed allocation leaves this
// value unchanged, and `other` may be an element of the array being replaced.
Value& Value::operator=(const Value& other) {
    if (this != &other) {
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Leaves type_ as it was, so the caller must build a new payload or let the Value die, or the
// destructor would release it twice.
void Value::releaseHeld() noexcept {
    switch (type_) {
        case Type::String:
            if (!short_) string_.~basic_string();
            break;
        case Type::Vector:
            vector_.~vector();
            break;
        case Type::Map:
            map_.~ValueMap();
            break;
        default:
            break;
    }
}

int64_t Value::asInt64() const {
    switch (type_) {
        case Type::Boolean:
            return bool_ ? 1 : 0;
        case Type::Integer:
            return int_;
        case Type::Double: {
            // Out-of-range and NaN reals are clamped rather than left undefined.
            if (!(double_ == double_)) return 0;
            // The limits sit just inside the int64_t range (about 9.223e18), so the cast below
            // cannot overflow; 9.21e18 already gives INT64_MAX.
            if (double_ >= 9.2e18) return INT64_MAX;
            if (double_ <= -9.2e18) return INT64_MIN;
            return static_cast<int64_t>(double_);
        }
        case Type::String: {
            errno = 0;
            // Stops at the first character that is no digit: "2.9" gives 2 and "1e3" gives 1,
            // while asDouble reads 1000. Too large a number saturates.
            long long v = std::strtoll(textZ(), nullptr, 10);
            return static_cast<int64_t>(v);
        }
        default:
            return 0;
    }
}

double Value::asDouble() const {
    switch (type_) {
        case Type::Boolean:
            return bool_ ? 1.0 : 0.0;
        case Type::Integer:
            return static_cast<double>(int_);
        case Type::Double:
            return double_;
        case Type::String:
            return std::strtod(textZ(), nullptr);
        default:
            return 0.0;
    }
}

bool Value::asBool() const {
    switch (type_) {
        case Type::Boolean:
            return bool_;
        case Type::Integer:
            return int_ != 0;
        case Type::Double:
            return double_ != 0.0;
        case Type::String:
            // Words match in any case, but zero only as exactly "0": "0.0" is true.
            return !(text().empty() || strcasecmp(textZ(), "false") == 0 ||
                     strcasecmp(textZ(), "no") == 0 || text() == "0");
        default:
            return false;
    }
}

std::string Value::asString() const {
    char buffer[64];
    switch (type_) {
        case Type::Boolean:
            return bool_ ? "true" : "false";
        case Type::Integer:
            std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(int_));
            return buffer;
        case Type::Double:
            // Nine significant digits: 2.0 gives "2", 1234567890.0 gives "1.23456789e+09", and a
            // double may lose precision.
            std::snprintf(buffer, sizeof buffer, "%.9g", double_);
            return buffer;
        case Type::String:
            return std::string(text());
        default:
            return {};
    }
}

// The fallback is one shared object, so the reference stays valid without allocating.
const ValueVector& Value::asValueVector() const {
    return type_ == Type::Vector ? vector_ : kEmptyVector;
}
const ValueMap& Value::asValueMap() const {
    return type_ == Type::Map ? map_ : kEmptyMap;
}

// Asking a non-array for a writable array discards what it held: an integer 5 becomes an empty
// array.
ValueVector& Value::asValueVector() {
    if (type_ != Type::Vector) {
        *this = Value(ValueVector{});
    }
    return vector_;
}

ValueMap& Value::asValueMap() {
    if (type_ != Type::Map) {
        *this = Value(ValueMap{});
    }
    return map_;
}

bool Value::operator==(const Value& other) const {
    // No conversion here: integer 2 differs from real 2.0 and from "2".
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::Null:
            return true;
        case Type::Boolean:
            return bool_ == other.bool_;
        case Type::Integer:
            return int_ == other.int_;
        case Type::Double:
            return double_ == other.double_;
        case Type::String:
            // Compares characters, not storage: a moved-from long string still equals a short
            // empty one.
            return text() == other.text();
        case Type::Vector:
            return asValueVector() == other.asValueVector();
        case Type::Map:
            return asValueMap() == other.asValueMap();
    }
    return false;
}

const Value* findValue(const ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    // Points at the entry inside the map, so it must not outlive that entry.
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace engine
