#pragma once

#include <algorithm>
#include <vector>

namespace quillmere::core::MergeSort {

/// A stable sort: `comparison(a, b) <= 0` keeps `a` before `b`.
template <class T, class Comparison>
void Sort(std::vector<T>& list, Comparison comparison) {
    std::ranges::stable_sort(
        list, [&](const T& later, const T& earlier) { return comparison(earlier, later) > 0; });
}

}  // namespace quillmere::core::MergeSort
