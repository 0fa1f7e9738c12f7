#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace quillmere::engine {
class Animator;
class Image;
}  // namespace quillmere::engine

namespace quillmere::commands {

/// Whoever shows an illustration and wants to know when its opening is over.
class IllustOwner {
public:
    virtual ~IllustOwner() = default;
    virtual void UI_On() = 0;
};

/// The root of an illustration template. Its machine plays the opening when it is shown, then
/// each step on "Play"; the template's clips call `EndUIOn` at the end of the opening and `IsEnd`
/// at the end of the closing. The story's illustration rows, the action engine's illustrations
/// and the viewer all show illustrations through it.
class IllustObj final : public engine::Component {
public:
    static void Describe(engine::Schema<IllustObj>& s);

    /// `path` names the bundle to unload when the illustration is hidden, if any.
    void Initialize(std::optional<std::string> path, IllustOwner* owner = nullptr);
    /// The next step; `obj` is hidden when the closing ends.
    void PlayNext(engine::Ref<engine::Object> obj);
    void IsEnd();
    void EndUIOn();

    bool mIsEnd = false;
    engine::Ref<engine::Animator> mAnim;
    engine::Ref<engine::Image> mFader;

private:
    void OnEnable() override;
    void OnDisable() override;

    /// Plain, since an owner that goes stops being told with `Initialize`.
    IllustOwner* mOwner = nullptr;
    engine::Ref<engine::Object> obIllust;
    std::optional<std::string> mIllustPath;
};

}  // namespace quillmere::commands
