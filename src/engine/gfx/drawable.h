#pragma once

#include <string>

#include "engine/gfx/draw_list.h"
#include "engine/scene/component.h"

namespace quillmere::engine {

class Camera;

/// A component with a place in the drawing order: by sorting layer (assets/sorting_layers.txt,
/// back to front), then by order, then the farther (by depth) first, then the one shown first.
class Sorted : public Component {
public:
    static void Describe(Schema<Sorted>& s);

    const std::string& SortingLayer() const { return mSortingLayer; }
    void SetSortingLayer(std::string layer);
    int SortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order);

    void OnFieldsChanged() override;

private:
    std::string mSortingLayer = "Default";
    int mSortingOrder = 0;
};

/// Makes the drawables at and under its object sort as one, and among themselves inside it.
class SortingGroup final : public Sorted {
    void OnEnable() override;
    void OnDisable() override;
};

/// Something that cameras draw while it is enabled: a sprite, a skeleton, a whole canvas.
/// A subclass that overrides `OnEnable` or `OnDisable` calls these too.
class Drawable : public Sorted {
public:
    static void Describe(Schema<Drawable>& s);

    /// Adds its meshes back to front. Called only when a frame is really drawn, once for each
    /// camera that sees it; it must not show, hide or destroy anything.
    virtual void Emit(DrawList& list) = 0;

    /// An overlay is drawn after all cameras, with screen pixels from the lower left as its world.
    virtual bool IsOverlay() const { return false; }
    /// By default, whether the camera's culling mask holds the object's layer.
    virtual bool IsSeenBy(const Camera& camera) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace quillmere::engine
