#pragma once

#include <map>
#include <string>

#include "story/action/action.h"

namespace quillmere::engine {
class Animator;
}

namespace quillmere::action {

/// The root of a text-art template. Its machine leaves on the trigger "End".
class Effect_TextObj final : public engine::Component {
public:
    static void Describe(engine::Schema<Effect_TextObj>& s);

    engine::Ref<engine::Animator> mAnim;
};

/// Shows the text art of a line's "SA_18", such as a sound word, until the action ends.
class Effect_Text final : public Action {
public:
    static void Describe(engine::Schema<Effect_Text>&) {}

    engine::Task<> StartAction(Script currentScript) override;
    engine::Task<> EndAction(Script nextScript) override;

private:
    /// One that is shown already stays where it is. False when the bundles have no such text art.
    bool Show(const std::string& name, engine::Vec2 position);

    std::map<std::string, engine::Ref<Effect_TextObj>> mTextObjDic;
};

}  // namespace quillmere::action
