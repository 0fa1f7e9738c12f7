#pragma once

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

#include "engine/scene/world.h"

namespace quillmere::core::MergeSort {

namespace detail {

/// Scratch halves, reused from one sort to the next.
template <class T>
inline engine::WorldLocal<std::deque<std::vector<T>>> listPool_;

template <class T>
std::vector<T> TakeList() {
    std::deque<std::vector<T>>& pool = *listPool_<T>;
    if (pool.empty()) return {};
    std::vector<T> list = std::move(pool.front());
    pool.pop_front();
    list.clear();
    return list;
}

template <class T>
void ReturnList(std::vector<T> list) {
    list.clear();
    listPool_<T>->push_back(std::move(list));
}

}  // namespace detail

/// A stable sort: `comparison(a, b) <= 0` keeps `a` before `b`. It merges halves as they come, so
/// a comparison that is not a consistent order still gives each item exactly one place.
template <class T, class Comparison>
void Sort(std::vector<T>& list, Comparison comparison) {
    if (list.size() < 2) return;
    std::vector<T> left = detail::TakeList<T>();
    std::vector<T> right = detail::TakeList<T>();
    const std::size_t half = list.size() / 2;
    for (std::size_t i = 0; i < list.size(); ++i) {
        (i < half ? left : right).push_back(std::move(list[i]));
    }
    Sort(left, comparison);
    Sort(right, comparison);

    list.clear();
    std::size_t l = 0;
    std::size_t r = 0;
    while (l < left.size() && r < right.size()) {
        if (comparison(left[l], right[r]) <= 0) {
            list.push_back(std::move(left[l++]));
        } else {
            list.push_back(std::move(right[r++]));
        }
    }
    for (; l < left.size(); ++l) list.push_back(std::move(left[l]));
    for (; r < right.size(); ++r) list.push_back(std::move(right[r]));
    detail::ReturnList(std::move(left));
    detail::ReturnList(std::move(right));
}

}  // namespace quillmere::core::MergeSort
