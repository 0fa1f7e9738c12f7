#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace quillmere::engine {
class Animator;
class Image;
class Text;
}  // namespace quillmere::engine
namespace quillmere::records {
struct Data_UniqueFactor;
}

namespace quillmere::action {

/// A change that the player gets to see, with its text such as " + 3".
struct FactorChange {
    std::shared_ptr<records::Data_UniqueFactor> factor;
    std::string text;
};

/// The terms of an equation that change a story factor with a unique factor linked to it. A
/// malformed term is logged under the caller's two names.
std::vector<FactorChange> ReadFactorChanges(std::string_view equation, std::string_view component,
                                            std::string_view routine);

/// The plate that announces a factor's change after a choice.
class Factor final : public engine::Component {
public:
    static void Describe(engine::Schema<Factor>& s);

    /// By the index of a story factor, which must be a visible one.
    void SetFactorImage(int factorIdx);
    /// By the id of a unique factor.
    void SetFactorImage(std::int64_t factorTid);
    engine::Task<> FactorChangeAnimation(std::string factorValue);

private:
    void ShowPicture(const std::string& spriteName);

    engine::Ref<engine::Animator> mAnim;
    engine::Ref<engine::Image> mUIImg;
    engine::Ref<engine::Text> mText;
    float mViewFactorTime = 1;
};

}  // namespace quillmere::action
