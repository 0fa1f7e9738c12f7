#pragma once

#include "story/action/action.h"

namespace quillmere::engine {
class Animator;
class Text;
}  // namespace quillmere::engine

namespace quillmere::action {

/// "SA_41": a note that explains a word of the line. The action that opens it closes it.
class ExplanatoryNotes final : public Action {
public:
    static void Describe(engine::Schema<ExplanatoryNotes>& s);

    engine::Task<> StartAction(Script currentScript) override;
    engine::Task<> CloseNotes();
    bool IsUse() const { return mIsUse; }

private:
    engine::Ref<engine::Text> mText;
    engine::Ref<engine::Animator> mAnim;
    bool mIsUse = false;
};

}  // namespace quillmere::action
