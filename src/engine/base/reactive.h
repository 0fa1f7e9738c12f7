#pragma once

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/base/event.h"

namespace quillmere::engine {

enum class Notify { OnChange, Always };

/// A value with observers. A new observer is told the current value at once.
template <class T, Notify kNotify = Notify::OnChange>
class Property {
public:
    Property() = default;
    explicit Property(T value) : mValue(std::move(value)) {}

    const T& Get() const { return mValue; }
    void Set(T value) {
        if constexpr (kNotify == Notify::OnChange) {
            if (value == mValue) return;
        }
        SetAndNotify(std::move(value));
    }
    void SetAndNotify(T value) {
        mValue = value;
        mChanged.Invoke(value);
    }

    Subscription Subscribe(const Tracked& owner, typename Event<T>::Handler observer,
                           std::source_location place = std::source_location::current()) const {
        Subscription subscription = mChanged.Add(owner, observer, place);
        Contain([&] { observer(T(mValue)); }, place);
        return subscription;
    }
    /// For an observer that does not want the current value.
    const Event<T>& Changed() const { return mChanged; }

private:
    T mValue{};
    Event<T> mChanged;
};

/// A property that also notifies when it is set to the value it already has.
template <class T>
using LoudProperty = Property<T, Notify::Always>;

/// A small insertion-ordered map that reports its changes.
template <class Key, class Value>
class ReactiveMap {
public:
    Event<Key, Value> onAdd;
    Event<Key, Value, Value> onReplace;  ///< key, old value, new value
    Event<Key, Value> onRemove;
    Event<> onReset;

    const Value* Find(const Key& key) const {
        const auto entry = std::ranges::find(mEntries, key, &Entry::first);
        return entry == mEntries.end() ? nullptr : &entry->second;
    }
    bool Contains(const Key& key) const { return Find(key) != nullptr; }
    const Value& At(const Key& key) const {
        if (const Value* value = Find(key)) return *value;
        throw std::out_of_range("no such key in the map");
    }

    void Set(Key key, Value value) {
        const auto entry = std::ranges::find(mEntries, key, &Entry::first);
        if (entry == mEntries.end()) {
            mEntries.emplace_back(key, value);
            onAdd.Invoke(key, value);
        } else {
            onReplace.Invoke(key, std::exchange(entry->second, value), value);
        }
    }
    bool Remove(Key key) {
        const auto entry = std::ranges::find(mEntries, key, &Entry::first);
        if (entry == mEntries.end()) return false;
        const Value value = std::move(entry->second);
        mEntries.erase(entry);
        onRemove.Invoke(key, value);
        return true;
    }
    void Clear() {
        mEntries.clear();
        onReset.Invoke();
    }

    std::size_t size() const { return mEntries.size(); }
    bool empty() const { return mEntries.empty(); }
    auto begin() const { return mEntries.begin(); }
    auto end() const { return mEntries.end(); }

private:
    using Entry = std::pair<Key, Value>;
    std::vector<Entry> mEntries;
};

}  // namespace quillmere::engine
