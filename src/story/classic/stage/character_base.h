#pragma once

#include <functional>
#include <memory>

#include "engine/scene/component.h"

namespace quillmere::engine {
class CanvasGroup;
class Material;
}  // namespace quillmere::engine

namespace quillmere::classic {

/// A drawn story character, however it is built: an id, a tint, a material and a fade.
class CharacterBase : public engine::Component {
public:
    using Callback = std::function<void()>;
    static constexpr int kNoCharacter = -1;

    /// The character's number in the title's table.
    int id() const { return mId; }
    void SetId(int id) { mId = id; }

    virtual engine::Color color() const = 0;
    virtual void SetColor(engine::Color color) = 0;
    virtual float alpha() const { return color().a; }
    virtual void SetAlpha(float alpha) { SetColor(color().WithAlpha(alpha)); }
    virtual std::shared_ptr<engine::Material> material() const = 0;
    virtual void SetMaterial(std::shared_ptr<engine::Material> material) = 0;

    /// Moves the overall opacity to `targetAlpha`. The callback runs once, when the fade has ended
    /// or has been killed.
    virtual void Fade(float targetAlpha, float duration, Callback callbackOrNull = {}) = 0;

protected:
    /// `Fade` for a figure whose opacity is that of a group. Without one it calls back at once.
    static void FadeGroup(engine::Ref<engine::CanvasGroup> group, float targetAlpha, float duration,
                          Callback callbackOrNull);

    int mId = kNoCharacter;
};

}  // namespace quillmere::classic
