#include "engine/base/Value.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace engine {

namespace {
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
}  // namespace

Value::Value(ValueVector v) : type_(Type::Vector), vector_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::Map), map_(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other)
    : type_(other.type_), bool_(other.bool_), int_(other.int_), double_(other.double_), string_(other.string_) {
    if (other.vector_) vector_ = std::make_unique<ValueVector>(*other.vector_);
    if (other.map_) map_ = std::make_unique<ValueMap>(*other.map_);
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

int64_t Value::asInt64() const {
    switch (type_) {
        case Type::Boolean: return bool_ ? 1 : 0;
        case Type::Integer: return int_;
        case Type::Double: {
            // Out-of-range and NaN reals are clamped rather than left undefined.
            if (!(double_ == double_)) return 0;
            if (double_ >= 9.2e18) return INT64_MAX;
            if (double_ <= -9.2e18) return INT64_MIN;
            return static_cast<int64_t>(double_);
        }
        case Type::String: {
            errno = 0;
            long long v = std::strtoll(string_.c_str(), nullptr, 10);
            return static_cast<int64_t>(v);
        }
        default: return 0;
    }
}

double Value::asDouble() const {
    switch (type_) {
        case Type::Boolean: return bool_ ? 1.0 : 0.0;
        case Type::Integer: return static_cast<double>(int_);
        case Type::Double: return double_;
        case Type::String: return std::strtod(string_.c_str(), nullptr);
        default: return 0.0;
    }
}

bool Value::asBool() const {
    switch (type_) {
        case Type::Boolean: return bool_;
        case Type::Integer: return int_ != 0;
        case Type::Double: return double_ != 0.0;
        case Type::String:
            return !(string_.empty() || strcasecmp(string_.c_str(), "false") == 0 ||
                     strcasecmp(string_.c_str(), "no") == 0 || string_ == "0");
        default: return false;
    }
}

std::string Value::asString() const {
    char buffer[64];
    switch (type_) {
        case Type::Boolean: return bool_ ? "true" : "false";
        case Type::Integer:
            std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(int_));
            return buffer;
        case Type::Double:
            std::snprintf(buffer, sizeof buffer, "%.9g", double_);
            return buffer;
        case Type::String: return string_;
        default: return {};
    }
}

const ValueVector& Value::asValueVector() const { return vector_ ? *vector_ : kEmptyVector; }
const ValueMap& Value::asValueMap() const { return map_ ? *map_ : kEmptyMap; }

ValueVector& Value::asValueVector() {
    if (!vector_) {
        *this = Value(ValueVector{});
    }
    return *vector_;
}

ValueMap& Value::asValueMap() {
    if (!map_) {
        *this = Value(ValueMap{});
    }
    return *map_;
}

bool Value::operator==(const Value& other) const {
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::Null: return true;
        case Type::Boolean: return bool_ == other.bool_;
        case Type::Integer: return int_ == other.int_;
        case Type::Double: return double_ == other.double_;
        case Type::String: return string_ == other.string_;
        case Type::Vector: return asValueVector() == other.asValueVector();
        case Type::Map: return asValueMap() == other.asValueMap();
    }
    return false;
}

const Value* findValue(const ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace engine
