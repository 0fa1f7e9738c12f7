#pragma once

#include <vector>

namespace quillmere::engine {

class Drawable;

/// Sorts back to front, as `Sorted` describes; those that tie keep their order.
void SortBackToFront(std::vector<Drawable*>& drawables);

}  // namespace quillmere::engine
