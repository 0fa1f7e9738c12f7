/*
 * Keeps the entries in a vector, in insertion order, beside a hash table from each key to its
 * index in that vector. Lookups ask the table for an index and turn it into an iterator, with the
 * vector's size standing for a missing key. Insertions go through try_emplace and removals through
 * the iterator form of erase or clear, which are the places that have to change both containers
 * together.
 */
#pragma once

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quillmere::engine {

/// A map that iterates in insertion order and looks up by hash, with the standard containers'
/// vocabulary. As in a vector, inserting or erasing invalidates references and iterators, and
/// erasing takes linear time. Never change a key through an iterator.
template <class Key, class Value, class Hash = std::hash<Key>>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    // When a key is repeated in the list, its first value wins.
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) try_emplace(key, value);
    }

    iterator begin() { return mEntries.begin(); }
    iterator end() { return mEntries.end(); }
    const_iterator begin() const { return mEntries.begin(); }
    const_iterator end() const { return mEntries.end(); }
    std::size_t size() const { return mEntries.size(); }
    bool empty() const { return mEntries.empty(); }

    bool contains(const Key& key) const { return mPositions.contains(key); }
    iterator find(const Key& key) { return begin() + PositionOf(key); }
    const_iterator find(const Key& key) const { return begin() + PositionOf(key); }

    /// The value, or null.
    Value* Find(const Key& key) { return ValueAt(find(key)); }
    const Value* Find(const Key& key) const { return ValueAt(find(key)); }
    // Returns a copy, so the result outlives later changes to the map.
    Value ValueOr(const Key& key, Value fallback = {}) const {
        const Value* value = Find(key);
        return value ? *value : fallback;
    }

    // A missing key throws std::out_of_range, from the table's own `at`.
    Value& at(const Key& key) { return begin()[mPositions.at(key)].second; }
    const Value& at(const Key& key) const { return begin()[mPositions.at(key)].second; }
    // A missing key is added with a value-initialised Value, so reading through this can grow the
    // map.
    Value& operator[](const Key& key) { return try_emplace(key).first->second; }

    template <class... Args>
    std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
        // For a key already present, no Value is built and the arguments are left unmoved, so the
        // caller can still use them.
        if (const auto found = find(key); found != end()) return {found, false};
        mEntries.emplace_back(key, Value(std::forward<Args>(args)...));
        // Uses the stored key, because `key` may refer into one of the map's values, which the
        // line above can relocate. The index is that of the new last entry.
        mPositions.emplace(mEntries.back().first, std::ssize(mEntries) - 1);
        return {end() - 1, true};
    }
    std::pair<iterator, bool> emplace(const Key& key, Value value) {
        return try_emplace(key, std::move(value));
    }
    /// A key that is already there keeps its place.
    void insert_or_assign(const Key& key, Value value) {
        if (Value* present = Find(key)) {
            *present = std::move(value);
        } else {
            try_emplace(key, std::move(value));
        }
    }
    /// Throws std::invalid_argument if the key is already there.
    void Add(const Key& key, Value value) {
        if (!try_emplace(key, std::move(value)).second) {
            throw std::invalid_argument("An item with the same key has already been added.");
        }
    }

    // `entry` must not be end(), since its key is read. Returns the iterator to the entry that
    // followed.
    iterator erase(const_iterator entry) {
        const std::ptrdiff_t erased = entry - mEntries.cbegin();
        // Has to come before the vector's erase, which overwrites the key that `entry` points to.
        mPositions.erase(entry->first);
        for (auto& [key, position] : mPositions) {
            // Later entries move down by one: after B is erased from A, B, C, the index of C goes
            // from 2 to 1.
            if (position > erased) --position;
        }
        return mEntries.erase(entry);
    }
    bool erase(const Key& key) {
        const const_iterator entry = find(key);
        if (entry == end()) return false;
        erase(entry);
        return true;
    }
    void clear() {
        mPositions.clear();
        mEntries.clear();
    }

    /// Copies, in order: safe to walk while the map changes.
    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        for (const auto& entry : mEntries) keys.push_back(entry.first);
        return keys;
    }
    std::vector<Value> Values() const {
        std::vector<Value> values;
        for (const auto& entry : mEntries) values.push_back(entry.second);
        return values;
    }

    // Order counts: the same pairs inserted in another order compare unequal. The table follows
    // from the entries and needs no comparison.
    bool operator==(const OrderedMap& other) const { return mEntries == other.mEntries; }

private:
    // Gives the size for a missing key, so that begin() plus the result is end().
    std::ptrdiff_t PositionOf(const Key& key) const {
        const auto found = mPositions.find(key);
        return found == mPositions.end() ? std::ssize(mEntries) : found->second;
    }
    // A template so that one body serves both forms of Find: the iterator's type decides whether
    // the pointer is to a const Value.
    template <class Iterator>
    auto ValueAt(Iterator entry) const {
        return entry == end() ? nullptr : &entry->second;
    }

    std::vector<value_type> mEntries;
    // For each i, the key of mEntries[i] maps to i. Indices, unlike pointers, stay right when the
    // vector reallocates or the whole map is copied.
    std::unordered_map<Key, std::ptrdiff_t, Hash> mPositions;
};

}  // namespace quillmere::engine
