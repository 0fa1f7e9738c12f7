#include "engine/gfx/texture_budget.h"

#include <algorithm>

#include "engine/gfx/texture.h"

namespace quillmere::engine {

void TextureBudget::Use(Texture& texture) {
    const bool isNew = mLastUse.insert_or_assign(&texture, mFrame).second;
    while (isNew && IsExceeded()) {
        const auto [oldest, lastUse] =
            *std::ranges::min_element(mLastUse, {}, [](const auto& use) { return use.second; });
        if (lastUse >= mFrame - 1) return;
        Forget(*oldest);
        oldest->ReleaseDeviceObjects();
    }
}

bool TextureBudget::IsExceeded() const {
    std::int64_t bytes = 0;
    for (const auto& [texture, lastUse] : mLastUse) {
        bytes += std::int64_t{4} * texture->Width() * texture->Height();
    }
    return bytes > kBytes;
}

}  // namespace quillmere::engine
