#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace quillmere::engine {
class Button;
class Image;
}  // namespace quillmere::engine

namespace quillmere::classic {

/// A character's portrait in a row of tabs.
class CharacterTapBtn final : public engine::Component {
public:
    static void Describe(engine::Schema<CharacterTapBtn>& s);
    /// A new tab at the end of `row`.
    static engine::Ref<CharacterTapBtn> Create(engine::Ref<engine::Object> row);

    /// `action` takes the place of whatever a click ran before.
    void SetObject(int idx, std::function<void()> action);
    void Run();
    void SetSelectImg(bool useImg);

    int mCurrentIdx = 0;

private:
    engine::Ref<engine::Button> mBtn;
    engine::Ref<engine::Image> mCharacterImg;
    engine::Ref<engine::Image> mTapBgImg;
    engine::Ref<engine::Image> mSelectImg;
};

}  // namespace quillmere::classic
