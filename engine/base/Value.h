// A dynamically typed value as read from property lists: null, bool, integer, real, string,
// array or dictionary. Numbers may be stored as integers, reals or strings and are converted
// on reading, so data files can write "2", "2.0" or <integer>2</integer> alike.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/BlockPool.h"
#include "engine/base/StringMap.h"

namespace engine {

class Value;
/// An array. Its storage, like a dictionary's, comes from the block pool (see BlockPool.h).
using ValueVector = std::vector<Value, PoolAllocator<Value>>;
/// A dictionary: keys in the order they were added (see StringMap for what differs from
/// std::unordered_map).
using ValueMap = StringMap<Value>;

class Value {
public:
    enum class Type : uint8_t { Null, Boolean, Integer, Double, String, Vector, Map };

    Value() noexcept : int_(0) {}
    explicit Value(bool v) : type_(Type::Boolean), bool_(v) {}
    explicit Value(int v) : type_(Type::Integer), int_(v) {}
    explicit Value(int64_t v) : type_(Type::Integer), int_(v) {}
    explicit Value(float v) : type_(Type::Double), double_(v) {}
    explicit Value(double v) : type_(Type::Double), double_(v) {}
    explicit Value(const char* v) : type_(Type::String) { initString(v, std::strlen(v)); }
    explicit Value(std::string v) : type_(Type::String) {
        if (v.size() <= kShortString) {
            initShort(v.data(), v.size());
        } else {
            new (&string_) std::string(std::move(v));
        }
    }
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);

    Value(const Value& other);
    Value(Value&& other) noexcept : type_(other.type_) { takeFrom(other); }
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept {
        if (this == &other) return *this;
        if (type_ < Type::String) {  // nothing held, so nothing `other` could live in
            type_ = other.type_;
            takeFrom(other);
            return *this;
        }
        // Taken out first: `other` may live inside the string, array or dictionary released.
        Value taken(std::move(other));
        releaseHeld();
        type_ = taken.type_;
        takeFrom(taken);
        return *this;
    }
    ~Value() { release(); }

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
    // One payload at a time, chosen by type_, each held in place. A string of at most
    // kShortString bytes is kept in the Value itself with its length and a terminating NUL
    // (short_ is then set), so the many short texts of data files cost no allocation; a longer
    // one is a std::string. A moved-from string, array or dictionary is empty.
    static constexpr size_t kShortString = 30;
    struct ShortString {
        char chars[kShortString + 1];
        uint8_t size;
    };
    /// Bytes of the payload: a short string fills them; a long string, an array or a
    /// dictionary fits in them on 32- and 64-bit targets alike, so a Value is 40 bytes on both.
    static constexpr size_t kPayloadBytes = 32;
    static_assert(sizeof(ShortString) <= kPayloadBytes);

    void initShort(const char* text, size_t size) noexcept {
        short_ = true;
        std::memcpy(shortString_.chars, text, size);
        shortString_.chars[size] = 0;
        shortString_.size = static_cast<uint8_t>(size);
    }
    void initString(const char* text, size_t size) {
        if (size <= kShortString) {
            initShort(text, size);
        } else {
            new (&string_) std::string(text, size);
        }
    }
    /// The string held (type_ is String), and the same with its terminating NUL.
    std::string_view text() const noexcept {
        return short_ ? std::string_view(shortString_.chars, shortString_.size)
                      : std::string_view(string_);
    }
    const char* textZ() const noexcept { return short_ ? shortString_.chars : string_.c_str(); }

    void release() noexcept {
        if (type_ == Type::String) {
            if (!short_) string_.~basic_string();
        } else if (type_ > Type::String) {
            releaseHeld();
        }
    }
    void releaseHeld() noexcept;
    /// Moves `other`'s payload (of type type_, already set) into this uninitialised storage.
    void takeFrom(Value& other) noexcept {
        if (type_ < Type::String) {
            // The scalars share the first eight bytes: copied as bytes, whichever is held, so
            // the common case takes one branch rather than a jump through a table.
            std::memcpy(static_cast<void*>(&int_), static_cast<const void*>(&other.int_),
                        sizeof int_);
            return;
        }
        switch (type_) {
            case Type::String:
                short_ = other.short_;
                if (short_) {
                    std::memcpy(static_cast<void*>(&shortString_),
                                static_cast<const void*>(&other.shortString_), sizeof shortString_);
                    other.shortString_.chars[0] = 0;
                    other.shortString_.size = 0;
                } else {
                    new (&string_) std::string(std::move(other.string_));
                }
                break;
            case Type::Vector:
                new (&vector_) ValueVector(std::move(other.vector_));
                break;
            case Type::Map:
                new (&map_) ValueMap(std::move(other.map_));
                break;
            default:
                break;
        }
    }

    Type type_ = Type::Null;
    bool short_ = false;  // a String held as shortString_
    union {
        bool bool_;
        int64_t int_;
        double double_;
        std::string string_;
        ShortString shortString_;
        ValueVector vector_;
        ValueMap map_;
    };
    static_assert(sizeof(std::string) <= kPayloadBytes && sizeof(ValueVector) <= kPayloadBytes &&
                  sizeof(ValueMap) <= kPayloadBytes);
};

/// Looks up `key` in `map`; null when absent (no default entry is added).
const Value* findValue(const ValueMap& map, const std::string& key);

}  // namespace engine
