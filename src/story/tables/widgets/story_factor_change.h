#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace quillmere::tables {

class StoryFactorUI;
struct FactorTerm;

/// The story screen's notice of what a choice did to the factors.
class StoryFactorChange final : public engine::Component {
public:
    static void Describe(engine::Schema<StoryFactorChange>& s);

    static bool IsUseFactorChange(std::string_view factorData);
    /// Shows the terms of a factor equation one after another. The values are already the new ones.
    engine::Task<> StartEventCoroutine(std::string command, int animationType);
    void ResetObj();

private:
    void OnCreate() override { ResetObj(); }
    /// The widget, filled in for the term; none when the term is not to be shown.
    engine::Ref<StoryFactorUI> PrepareWidget(const FactorTerm& term) const;

    std::vector<engine::Ref<StoryFactorUI>> mStoryFactorUI;  ///< By `visibleType`.
};

}  // namespace quillmere::tables
