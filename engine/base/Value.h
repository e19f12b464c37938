// A dynamically typed value as read from property lists: null, bool, integer, real, string,
// array or dictionary. Numbers may be stored as integers, reals or strings and are converted
// on reading, so data files can write "2", "2.0" or <integer>2</integer> alike.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

class Value {
public:
    enum class Type : uint8_t { Null, Boolean, Integer, Double, String, Vector, Map };

    Value() = default;
    explicit Value(bool v) : type_(Type::Boolean), bool_(v) {}
    explicit Value(int v) : type_(Type::Integer), int_(v) {}
    explicit Value(int64_t v) : type_(Type::Integer), int_(v) {}
    explicit Value(float v) : type_(Type::Double), double_(v) {}
    explicit Value(double v) : type_(Type::Double), double_(v) {}
    explicit Value(const char* v) : type_(Type::String), string_(v) {}
    explicit Value(std::string v) : type_(Type::String), string_(std::move(v)) {}
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);

    Value(const Value& other);
    Value(Value&& other) noexcept = default;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept = default;
    ~Value() = default;

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Double; }

    /// Integer value: integers as they are, reals truncated, strings by the standard decimal
    /// conversion (leading digits, 0 when there are none), booleans 0/1, others 0.
    int asInt() const { return static_cast<int>(asInt64()); }
    int64_t asInt64() const;
    /// Real value: reals and integers as they are, strings by the standard conversion
    /// (0 when the text is no number), booleans 0/1, others 0.
    float asFloat() const { return static_cast<float>(asDouble()); }
    double asDouble() const;
    /// Boolean value: booleans as they are; numbers true when not 0; strings false when empty,
    /// "false", "no" or "0", otherwise true; others false.
    bool asBool() const;
    /// Text value: strings as they are; numbers and booleans formatted; others empty.
    std::string asString() const;

    /// The array or dictionary held; an empty one for any other type.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    bool operator==(const Value& other) const;

private:
    Type type_ = Type::Null;
    bool bool_ = false;
    int64_t int_ = 0;
    double double_ = 0.0;
    std::string string_;
    std::unique_ptr<ValueVector> vector_;
    std::unique_ptr<ValueMap> map_;
};

/// Looks up `key` in `map`; null when absent (no default entry is added).
const Value* findValue(const ValueMap& map, const std::string& key);

}  // namespace engine
