#include "engine/gfx/texture_budget.h"

#include <algorithm>

#include "engine/gfx/texture.h"

namespace quillmere::engine {

std::int64_t TextureBudget::BytesOf(const Texture& texture) {
    return std::int64_t{4} * texture.Width() * texture.Height();
}

void TextureBudget::BeginFrame() {
    ++mFrame;
    mGathered = false;
    // What was not drawn after all holds no room.
    mPending.clear();
    mPendingBytes = 0;
}

bool TextureBudget::IsReady(Texture& texture) const {
    return !texture.mFile || mLastUse.contains(&texture);
}

void TextureBudget::Mark(Texture& texture) {
    // Only what is on the device is counted, so that a texture destroyed before it was ever
    // drawn leaves nothing behind.
    const auto use = mLastUse.find(&texture);
    if (use != mLastUse.end()) use->second = Now();
}

void TextureBudget::MakeRoomFor(Texture& texture) {
    // A texture without a file could not come back, so it neither counts nor gives way.
    if (IsReady(texture) || mPending.contains(&texture)) return;
    const std::int64_t needed = BytesOf(texture);
    const std::int64_t youngestToGo = mGathered ? mFrame - 1 : mFrame - 2;
    while (!mLastUse.empty() && mBytes + mPendingBytes + needed > kBytes) {
        const auto [oldest, lastUse] = *std::ranges::min_element(
            mLastUse, {}, [](const auto& use) { return use.second.order; });
        if (lastUse.frame > youngestToGo) break;
        Forget(*oldest);
        oldest->Evict();
    }
    mPending.insert(&texture);
    mPendingBytes += needed;
}

void TextureBudget::Use(Texture& texture) {
    if (!texture.mFile) return;
    if (mLastUse.contains(&texture)) return Mark(texture);
    MakeRoomFor(texture);
    if (mPending.erase(&texture) > 0) mPendingBytes -= BytesOf(texture);
    mLastUse.emplace(&texture, Now());
    mBytes += BytesOf(texture);
}

void TextureBudget::Forget(Texture& texture) {
    if (mLastUse.erase(&texture) > 0) mBytes -= BytesOf(texture);
}

}  // namespace quillmere::engine
