#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace quillmere::engine {
class ParticleSystem;
class Text;
}  // namespace quillmere::engine

namespace quillmere::lobby {

/// Shows paid and free gems apart, and how long the earliest free ones last.
class GemScript final : public engine::Component {
public:
    static void Describe(engine::Schema<GemScript>& s);

    void OnClick();
    /// `gem` is the number of free gems, or else the total.
    void TextGem(int gem, bool free);

private:
    void OnStart() override;
    void ShowExpiry(const std::string& expiry);

    engine::Ref<engine::Text> Text_PaidGem;
    engine::Ref<engine::Text> Text_FreeGem;
    engine::Ref<engine::Text> Text_Day;
    engine::Ref<engine::Object> mFreeGemNotice;
    engine::Ref<engine::Object> mFreeGemDate;
    std::vector<engine::Ref<engine::Object>> mRedot;

    /// Paid and free together, as the inventory counts them.
    int mPaidGem = 0;
    int mFreeGem = 0;
};

/// A burst of gems.
class GemEffect final : public engine::Component {
public:
    static void Describe(engine::Schema<GemEffect>& s);

    /// No more than `count` of them fly.
    void Set(int count);

private:
    engine::Ref<engine::ParticleSystem> gemParticle;
};

}  // namespace quillmere::lobby
