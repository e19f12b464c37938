// An insertion-ordered map from text keys to values, stored flat: one array of key/value pairs
// in the order the keys were first added, plus a small open-addressing hash index once the map
// has room for more than kLinearLimit keys (smaller maps are searched linearly, which for the
// handful of keys of a data-file dictionary is faster than hashing and costs no allocation).
//
// It offers the part of std::unordered_map's interface the engine and the game use (find,
// count, contains, at, operator[], emplace, try_emplace, insert, insert_or_assign, erase,
// reserve, clear, iteration over pairs with .first/.second), with these differences:
// - iteration follows insertion order (erase keeps the order of the others), never hash order;
// - like a vector, adding a key may move the pairs: iterators, pointers and references into the
//   map are invalidated by any insertion that adds a key and by erase;
// - keys must not be changed through an iterator (the pairs are std::pair<std::string, T> so
//   they can be moved when the array grows or a key is erased);
// - lookups take any text (std::string, std::string_view, const char*) without building a
//   temporary std::string.
// T may be incomplete where StringMap<T> is declared as a member (Value holds one in place).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/BlockPool.h"

namespace engine {

template <class T>
class StringMap {
public:
    using key_type = std::string;
    using mapped_type = T;
    using value_type = std::pair<std::string, T>;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = value_type&;
    using const_reference = const value_type&;
    using iterator = value_type*;
    using const_iterator = const value_type*;

    /// Maps with room for at most this many keys have no hash index and are searched linearly.
    static constexpr uint32_t kLinearLimit = 8;

    StringMap() noexcept = default;
    StringMap(std::initializer_list<value_type> pairs) {
        reserve(pairs.size());
        for (const value_type& pair : pairs) try_emplace(pair.first, pair.second);
    }
    StringMap(const StringMap& other) { copyFrom(other); }
    StringMap(StringMap&& other) noexcept { steal(other); }
    StringMap& operator=(const StringMap& other) {
        if (this != &other) {
            StringMap copy(other);
            swap(copy);
        }
        return *this;
    }
    StringMap& operator=(StringMap&& other) noexcept {
        if (this != &other) {
            StringMap taken(std::move(other));  // `other` may live inside this map
            swap(taken);
        }
        return *this;
    }
    ~StringMap() { destroy(); }

    void swap(StringMap& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
        std::swap(index_, other.index_);
        std::swap(indexMask_, other.indexMask_);
    }

    // [SECTION] Size and iteration (insertion order)
    iterator begin() noexcept { return data_; }
    iterator end() noexcept { return data_ + size_; }
    const_iterator begin() const noexcept { return data_; }
    const_iterator end() const noexcept { return data_ + size_; }
    const_iterator cbegin() const noexcept { return data_; }
    const_iterator cend() const noexcept { return data_ + size_; }
    size_type size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    size_type capacity() const noexcept { return capacity_; }

    /// Room for `count` keys without moving the pairs (and the index, when one is needed).
    void reserve(size_type count) {
        if (count > capacity_) regrow(checkedCount(count));
    }
    /// Gives back the room beyond the keys held.
    void shrink_to_fit() {
        if (capacity_ == size_) return;
        if (size_ == 0) {
            StringMap empty;
            swap(empty);  // the storage goes with `empty`
            return;
        }
        regrow(size_);
    }
    /// Removes every key; keeps the storage.
    void clear() noexcept {
        for (uint32_t i = 0; i < size_; ++i) data_[i].~value_type();
        size_ = 0;
        if (index_) std::memset(index_, 0, indexBytes(indexMask_));
    }

    // [SECTION] Lookup
    iterator find(std::string_view key) noexcept { return data_ + position(key); }
    const_iterator find(std::string_view key) const noexcept { return data_ + position(key); }
    bool contains(std::string_view key) const noexcept { return position(key) != size_; }
    size_type count(std::string_view key) const noexcept { return contains(key) ? 1 : 0; }
    /// The value of `key`; throws std::out_of_range when it is absent.
    T& at(std::string_view key) { return data_[checkedPosition(key)].second; }
    const T& at(std::string_view key) const { return data_[checkedPosition(key)].second; }

    /// The value of `key`, added as T() when absent.
    T& operator[](std::string_view key) { return try_emplace(key).first->second; }
    T& operator[](const char* key) { return try_emplace(std::string_view(key)).first->second; }
    T& operator[](std::string&& key) { return try_emplace(std::move(key)).first->second; }

    // [SECTION] Insertion: a key already present keeps its value, except in insert_or_assign.
    /// Adds `key` with a value built from `args` unless the key is present.
    template <class K, class... Args>
    std::pair<iterator, bool> try_emplace(K&& key, Args&&... args) {
        std::string_view view(key);
        uint32_t hash = index_ ? hashOf(view) : 0;
        uint32_t pos = index_ ? indexedPosition(view, hash) : linearPosition(view);
        if (pos != size_) return {data_ + pos, false};
        return {append(hash, std::forward<K>(key), std::forward<Args>(args)...), true};
    }
    template <class K, class... Args>
    std::pair<iterator, bool> emplace(K&& key, Args&&... args) {
        return try_emplace(std::forward<K>(key), std::forward<Args>(args)...);
    }
    std::pair<iterator, bool> insert(const value_type& pair) {
        return try_emplace(pair.first, pair.second);
    }
    std::pair<iterator, bool> insert(value_type&& pair) {
        return try_emplace(std::move(pair.first), std::move(pair.second));
    }
    template <class InputIt>
    void insert(InputIt first, InputIt last) {
        for (; first != last; ++first) try_emplace(first->first, first->second);
    }
    /// Sets `key` to `value`, adding the key when absent.
    template <class K, class V>
    std::pair<iterator, bool> insert_or_assign(K&& key, V&& value) {
        auto [it, added] = try_emplace(std::forward<K>(key), std::forward<V>(value));
        if (!added) it->second = std::forward<V>(value);
        return {it, added};
    }

    // [SECTION] Removal: the other keys keep their order.
    /// Removes the pair at `pos`; returns the position of the pair that followed it.
    iterator erase(const_iterator pos) {
        uint32_t from = static_cast<uint32_t>(pos - data_);
        for (uint32_t i = from; i + 1 < size_; ++i) data_[i] = std::move(data_[i + 1]);
        data_[--size_].~value_type();
        if (index_) rebuildIndex();
        return data_ + from;
    }
    iterator erase(const_iterator first, const_iterator last) {
        uint32_t from = static_cast<uint32_t>(first - data_);
        uint32_t to = static_cast<uint32_t>(last - data_);
        if (from == to) return data_ + from;
        uint32_t kept = from;
        for (uint32_t i = to; i < size_; ++i) data_[kept++] = std::move(data_[i]);
        for (uint32_t i = kept; i < size_; ++i) data_[i].~value_type();
        size_ = kept;
        if (index_) rebuildIndex();
        return data_ + from;
    }
    /// Removes `key`; returns how many keys were removed (0 or 1).
    size_type erase(std::string_view key) {
        uint32_t pos = position(key);
        if (pos == size_) return 0;
        erase(data_ + pos);
        return 1;
    }

    /// Same keys with equal values, in any order.
    friend bool operator==(const StringMap& a, const StringMap& b) {
        if (a.size_ != b.size_) return false;
        for (const value_type& pair : a) {
            uint32_t pos = b.position(pair.first);
            if (pos == b.size_ || !(b.data_[pos].second == pair.second)) return false;
        }
        return true;
    }

private:
    // An index slot: the key's hash and its pair's position + 1 (0 marks a free slot).
    struct Slot {
        uint32_t hash;
        uint32_t position;
    };

    static uint32_t hashOf(std::string_view key) noexcept {
        size_t h = std::hash<std::string_view>{}(key);
        // A 64-bit hash folds its high half in; a 32-bit one is used as it is.
        if constexpr (sizeof(size_t) > sizeof(uint32_t)) h ^= h >> 32;
        return static_cast<uint32_t>(h);
    }
    static bool same(const std::string& stored, std::string_view key) noexcept {
        // The first characters compared inline settle most misses without a call.
        return stored.size() == key.size() &&
               (key.empty() ||
                (stored[0] == key[0] && std::memcmp(stored.data(), key.data(), key.size()) == 0));
    }
    static uint32_t checkedCount(size_type count) {
        if (count > UINT32_MAX / 4) throw std::length_error("StringMap: too many keys");
        return static_cast<uint32_t>(count);
    }

    /// Position of `key`'s pair, size_ when absent.
    uint32_t position(std::string_view key) const noexcept {
        return index_ ? indexedPosition(key, hashOf(key)) : linearPosition(key);
    }
    uint32_t linearPosition(std::string_view key) const noexcept {
        for (uint32_t i = 0; i < size_; ++i) {
            if (same(data_[i].first, key)) return i;
        }
        return size_;
    }
    uint32_t indexedPosition(std::string_view key, uint32_t hash) const noexcept {
        for (uint32_t s = hash & indexMask_;; s = (s + 1) & indexMask_) {
            const Slot& slot = index_[s];
            if (slot.position == 0) return size_;
            if (slot.hash == hash && same(data_[slot.position - 1].first, key))
                return slot.position - 1;
        }
    }
    uint32_t checkedPosition(std::string_view key) const {
        uint32_t pos = position(key);
        if (pos == size_) throw std::out_of_range("StringMap: no key \"" + std::string(key) + "\"");
        return pos;
    }

    /// Adds a new pair (the key known absent); `hash` is the key's hash when the map had an
    /// index before.
    template <class K, class... Args>
    iterator append(uint32_t hash, K&& key, Args&&... args) {
        bool hashed = index_ != nullptr;
        if (size_ == capacity_) {
            regrow(checkedCount(capacity_ < 4 ? 4 : size_type(capacity_) * 2));
        }
        value_type* slot = data_ + size_;
        new (slot) value_type(std::piecewise_construct, std::forward_as_tuple(std::forward<K>(key)),
                              std::forward_as_tuple(std::forward<Args>(args)...));
        ++size_;
        if (index_) indexAdd(hashed ? hash : hashOf(slot->first), size_);
        return slot;
    }

    /// Moves the pairs into storage for `count` keys (count >= size_). The map has an index
    /// exactly when its capacity passes kLinearLimit.
    void regrow(uint32_t count) {
        auto* fresh = static_cast<value_type*>(blockpool::take(sizeof(value_type) * count));
        Slot* freshIndex = nullptr;
        uint32_t freshMask = 0;
        if (count > kLinearLimit) {
            try {
                freshMask = indexSlotsFor(count) - 1;
                freshIndex = static_cast<Slot*>(blockpool::take(indexBytes(freshMask)));
            } catch (...) {
                blockpool::give(fresh, sizeof(value_type) * count);
                throw;
            }
        }
        for (uint32_t i = 0; i < size_; ++i) {
            new (fresh + i) value_type(std::move(data_[i]));
            data_[i].~value_type();
        }
        release();
        data_ = fresh;
        capacity_ = count;
        index_ = freshIndex;
        indexMask_ = freshMask;
        if (index_) rebuildIndex();
    }
    static size_t indexBytes(uint32_t mask) { return (size_t(mask) + 1) * sizeof(Slot); }
    /// Gives back the storage of the pairs (already destroyed) and of the index.
    void release() noexcept {
        blockpool::give(data_, sizeof(value_type) * capacity_);
        if (index_) blockpool::give(index_, indexBytes(indexMask_));
    }
    /// Index slots for `count` keys: a power of two at least twice as many.
    static uint32_t indexSlotsFor(uint32_t count) {
        uint32_t slots = 16;
        while (slots < count * 2) slots *= 2;
        return slots;
    }
    void rebuildIndex() noexcept {
        std::memset(index_, 0, indexBytes(indexMask_));
        for (uint32_t i = 0; i < size_; ++i) indexAdd(hashOf(data_[i].first), i + 1);
    }
    void indexAdd(uint32_t hash, uint32_t positionPlusOne) noexcept {
        uint32_t s = hash & indexMask_;
        while (index_[s].position != 0) s = (s + 1) & indexMask_;
        index_[s] = Slot{hash, positionPlusOne};
    }

    void copyFrom(const StringMap& other) {
        if (other.size_ == 0) return;
        reserve(other.size_);
        for (const value_type& pair : other) {
            new (data_ + size_) value_type(pair);
            ++size_;
            if (index_) indexAdd(hashOf(pair.first), size_);
        }
    }
    void steal(StringMap& other) noexcept {
        data_ = other.data_;
        size_ = other.size_;
        capacity_ = other.capacity_;
        index_ = other.index_;
        indexMask_ = other.indexMask_;
        other.data_ = nullptr;
        other.size_ = other.capacity_ = 0;
        other.index_ = nullptr;
        other.indexMask_ = 0;
    }
    void destroy() noexcept {
        for (uint32_t i = 0; i < size_; ++i) data_[i].~value_type();
        release();
    }

    value_type* data_ = nullptr;  // capacity_ pairs, the first size_ constructed
    uint32_t size_ = 0;
    uint32_t capacity_ = 0;
    Slot* index_ = nullptr;  // indexMask_ + 1 slots once capacity_ passes kLinearLimit, else null
    uint32_t indexMask_ = 0;
};

}  // namespace engine
