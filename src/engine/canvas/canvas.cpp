/*
 * Keeps root canvases fitted to the screen or their camera's view, and walks the object tree to
 * draw the graphics under a canvas. The list of enabled canvases lives in the current world and
 * hooks the update into the layout phase and again before rendering. Drawing starts from the state
 * inherited from the objects above, then passes a copy down, changed on the way by groups and
 * masks. Mode, camera and reference size are read from the root canvas, so nested ones follow it.
 * The same screen mapping serves fitting, hit testing and the conversion functions at the end.
 */
#include "engine/canvas/canvas.h"

#include <algorithm>
#include <map>
#include <typeinfo>
#include <unordered_map>

#include "engine/canvas/draw_state.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/mask.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/screen.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"

namespace quillmere::engine {

namespace {

/// What a component is to the drawing of its canvas.
enum class DrawRole : std::uint8_t { None, Graphic, Canvas, Modifier, Masking, List };

// The first match wins and a type gets one role, so a type that is both a graphic and a modifier
// counts as a graphic in the tree walk.
DrawRole RoleOfType(Component* component) {
    if (dynamic_cast<Graphic*>(component)) return DrawRole::Graphic;
    if (dynamic_cast<Canvas*>(component)) return DrawRole::Canvas;
    if (dynamic_cast<DrawModifier*>(component)) return DrawRole::Modifier;
    if (dynamic_cast<Masking*>(component)) return DrawRole::Masking;
    if (dynamic_cast<LayoutGroup*>(component)) return DrawRole::List;
    return DrawRole::None;
}

}  // namespace

/// The enabled canvases, which it keeps fitted to their screens.
class CanvasList final : public Tracked {
public:
    static CanvasList& Current() { return World::Current().Get<CanvasList>(); }

    // Both hooks run the same update, so what changes after the layout phase is still fitted and
    // laid out before rendering.
    CanvasList() {
        World::Current().On(Phase::Layout).Add(*this, &Canvas::ForceUpdate);
        Renderer::Current().onBeforeRender.Add(*this, &Canvas::ForceUpdate);
    }

    // The walk goes by index because an iterator would not survive a canvas being added to the
    // vector on the way.
    void FitAll() {
        for (std::size_t i = 0; i < canvases.size(); ++i) canvases[i]->Fit();
    }

    /// A role follows from the component's type alone, which a chain of casts is slow to tell
    /// for every component of every frame, so it is found once for each type.
    DrawRole RoleOf(Component& component) {
        // The key is the address of the type's info. Should one type have two addresses, it only
        // gets a second entry with the same role.
        const auto [place, isNew] = roles.try_emplace(&typeid(component), DrawRole::None);
        if (isNew) place->second = RoleOfType(&component);
        return place->second;
    }

    // Bare pointers, added in OnEnable and taken out in OnDisable.
    std::vector<Canvas*> canvases;
    std::unordered_map<const std::type_info*, DrawRole> roles;
};

namespace {

/// An item of a list is not visited while it is more than a whole view away from the view.
bool IsFarOutOfView(const Object& item, const DrawState& state) {
    if (!state.clip) return false;
    const Rect& view = state.clip->area;
    const Transform& transform = item.GetTransform();
    // Grows the view by its own size on each side: a view from 0 to 100 becomes -100 to 200, so an
    // item from 210 to 250 is skipped and one from 150 to 190 is visited.
    const Rect near = Rect::FromCorners(view.Min() - view.Size(), view.Max() + view.Size());
    const Rect area = state.Place(transform.LocalToWorld()).Bounds(transform.GetRect());
    // An item with an empty area is still visited, since its children may reach into the view.
    return !area.IsEmpty() && !near.Overlaps(area);
}

// The state is taken by value, so what a component changes here reaches the children but not the
// siblings. The components are gone through before anything is emitted, so a group fades its
// object's graphic whichever of the two comes first.
void EmitTree(DrawList& list, const Object& object, DrawState state, const Canvas& owner,
              CanvasList& canvases) {
    bool isList = false;
    Graphic* graphic = nullptr;
    Masking* mask = nullptr;
    for (const auto& each : object.RawComponents()) {
        Component* component = each.get();
        const DrawRole role = canvases.RoleOf(*component);
        if (role == DrawRole::Graphic) {
            if (component->IsEnabled()) graphic = static_cast<Graphic*>(component);
        } else if (role == DrawRole::Canvas) {
            const auto* canvas = static_cast<const Canvas*>(component);
            // A nested canvas that overrides sorting is emitted by its own Emit, and a disabled
            // one hides its whole subtree. The owner is exempt, or its walk would end at once.
            if (canvas != &owner && (canvas->OverridesSorting() || !canvas->IsEnabled())) return;
        } else if (!component->IsEnabled()) {
            continue;
        } else if (role == DrawRole::Modifier) {
            // DrawModifier does not derive from Component, so this sideways cast has to be
            // dynamic.
            dynamic_cast<DrawModifier*>(component)->ModifyDrawing(state);
        } else if (role == DrawRole::Masking) {
            mask = static_cast<Masking*>(component);
        } else if (role == DrawRole::List) {
            isList = true;
        }
    }
    // Groups multiply alpha, so under a zero they cannot make a child visible again.
    if (state.alpha <= 0) return;

    const auto emitChildren = [&](const DrawState& inner) {
        for (const auto& child : object.RawChildren()) {
            if (!child->IsActiveSelf() || (isList && IsFarOutOfView(*child, inner))) continue;
            EmitTree(list, *child, inner, owner, canvases);
        }
    };
    // The mask receives the graphic instead of having it emitted here. Leave gets the outer state
    // and runs even when an empty clip skips the children, so that it pairs with Enter.
    if (mask) {
        const DrawState inner = mask->Enter(list, graphic, state);
        if (!inner.clip || !inner.clip->area.IsEmpty()) emitChildren(inner);
        mask->Leave(list, graphic, state);
    } else {
        if (graphic) graphic->Emit(list, state);
        emitChildren(state);
    }
}

/// A canvas that sorts by itself escapes the masks above it, but not the groups.
DrawState StateAbove(const Object& object) {
    const Object* parent = object.RawParent();
    if (!parent) return {};
    // Recursion reaches the top first, so modifiers apply from the outermost inwards. The object
    // itself is left out because EmitTree applies its modifiers; doing both would turn an alpha of
    // 0.5 into 0.25.
    DrawState state = StateAbove(*parent);
    for (const auto& component : parent->RawComponents()) {
        const auto* modifier = dynamic_cast<DrawModifier*>(component.get());
        if (modifier && component->IsEnabled()) modifier->ModifyDrawing(state);
    }
    return state;
}

}  // namespace

QM_COMPONENT(Canvas);

void Canvas::Describe(Schema<Canvas>& s) {
    s.Base<Drawable>();
    s.Field("mode", &Canvas::mMode);
    s.Field("camera", &Canvas::mCamera);
    s.Field("reference", &Canvas::mReference);
    s.Field("planeDistance", &Canvas::mPlaneDistance);
    s.Field("overrideSorting", &Canvas::mOverrideSorting);
    s.Field("raycast", &Canvas::mRaycast);
}

void Canvas::ForceUpdate() {
    // Fitting comes first because it sets the root sizes that the layout then works with.
    CanvasList::Current().FitAll();
    Layout::Flush();
}

std::vector<Canvas*> Canvas::FrontToBack() {
    std::multimap<float, Canvas*> byCameraDepth;
    for (Drawable* drawable : Renderer::Current().SortedDrawables()) {
        auto* canvas = dynamic_cast<Canvas*>(drawable);
        if (!canvas || !canvas->DrawsItself()) continue;
        const Ref<Camera> camera = canvas->WorldCamera();
        // A canvas without a camera gets the greatest depth. With cameras at 0 and 1 and one
        // overlay, the reversed order is overlay, 1, 0. Equal depths keep their sorted order in
        // the multimap, so the reversal puts the last drawn first there too.
        byCameraDepth.emplace(camera ? camera->Depth() : std::numeric_limits<float>::max(), canvas);
    }
    std::vector<Canvas*> canvases;
    for (const auto& [depth, canvas] : byCameraDepth) canvases.push_back(canvas);
    std::ranges::reverse(canvases);
    return canvases;
}

const Canvas* Canvas::Enclosing() const {
    // The search begins at the parent to keep this canvas from finding itself.
    const Object* parent = GetObject().RawParent();
    return parent ? parent->GetComponentInParent<Canvas>().Get() : nullptr;
}

const Canvas& Canvas::Root() const {
    const Canvas* enclosing = Enclosing();
    return enclosing ? enclosing->Root() : *this;
}

bool Canvas::DrawsItself() const {
    // Any other canvas is drawn within the walk of the one around it.
    return mOverrideSorting || IsRoot();
}

void Canvas::SetMode(RenderMode mode) {
    mMode = mode;
    // On a nested canvas this does nothing, and Mode still reports the root's mode.
    Fit();
    World::MarkChanged();
}

Ref<Camera> Canvas::WorldCamera() const {
    const Canvas& root = Root();
    if (root.mMode == RenderMode::Overlay) return nullptr;
    return root.mCamera ? root.mCamera : Camera::Main();
}

void Canvas::SetWorldCamera(Ref<Camera> camera) {
    mCamera = std::move(camera);
    Fit();
    World::MarkChanged();
}

void Canvas::SetPlaneDistance(float distance) {
    mPlaneDistance = distance;
    Fit();
}

void Canvas::SetOverrideSorting(bool overrides) {
    mOverrideSorting = overrides;
    World::MarkChanged();
}

Vec2 Canvas::PixelSize() const {
    const Ref<Camera> camera = WorldCamera();
    // At least one pixel each way keeps the scale above zero, as Fit divides by it.
    return glm::max(camera ? camera->PixelRect().Size() : Screen::Size(), Vec2(1));
}

float Canvas::ScaleFactor() const {
    // The smaller ratio keeps the whole reference visible. With 720 by 1280 on a screen of 1080 by
    // 2400 the ratios are 1.5 and 1.875, so the scale is 1.5 and the canvas measures 720 by 1600
    // units.
    const Vec2 scale = PixelSize() / glm::max(Root().mReference, Vec2(1));
    return std::min(scale.x, scale.y);
}

Affine Canvas::WorldToScreen() const {
    const Ref<Camera> camera = WorldCamera();
    // Without a camera, world units are screen pixels.
    return camera ? camera->WorldToScreen() : Affine{};
}

void Canvas::Fit() {
    if (mMode == RenderMode::World || !IsRoot()) return;
    const Ref<Camera> camera = WorldCamera();
    const Vec2 centre = camera ? camera->PixelRect().Center() : Screen::Size() / 2.0f;
    const float scale = ScaleFactor();
    const Object* parent = GetObject().RawParent();
    const Affine worldToParent = parent ? parent->GetTransform().WorldToLocal() : Affine{};
    // Read from right to left: canvas units are scaled and centred on the screen, taken into the
    // world, then into the parent's space. The result is split below into position, scale and
    // rotation, which cancels whatever transform the parents have.
    const Affine place =
        worldToParent * WorldToScreen().Inverse() * Affine::From(centre, 0, Vec2(scale));

    Transform& transform = GetTransform();
    transform.SetAnchors(Vec2(0.5f), Vec2(0.5f));
    transform.SetPivot(Vec2(0.5f));
    transform.SetSizeDelta(PixelSize() / scale);
    transform.SetLocalPosition(place.origin);
    transform.SetLocalScale({glm::length(place.axisX), glm::length(place.axisY)});
    transform.SetRotation(glm::degrees(std::atan2(place.axisX.y, place.axisX.x)));
    if (camera) transform.SetDepth(camera->GetTransform().Depth() + mPlaneDistance);
}

void Canvas::Emit(DrawList& list) {
    if (DrawsItself()) {
        EmitTree(list, GetObject(), StateAbove(GetObject()), *this, CanvasList::Current());
    }
}

bool Canvas::IsOverlay() const {
    // A canvas in Camera mode that finds no camera counts as an overlay; one in World mode does
    // not.
    return Mode() != RenderMode::World && !WorldCamera();
}

bool Canvas::IsSeenBy(const Camera& camera) const {
    if (Mode() == RenderMode::World) return Drawable::IsSeenBy(camera);
    // An overlay has a null camera here, which equals no camera's address.
    return WorldCamera().Get() == &camera;
}

void Canvas::OnEnable() {
    Drawable::OnEnable();
    CanvasList::Current().canvases.push_back(this);
    Fit();
}

void Canvas::OnDisable() {
    std::erase(CanvasList::Current().canvases, this);
    Drawable::OnDisable();
}

Affine LocalToScreen(const Object& object) {
    const Ref<Canvas> canvas = object.GetComponentInParent<Canvas>();
    const Affine& toWorld = object.GetTransform().LocalToWorld();
    // An object with no canvas above it is treated as if its world space were the screen.
    return canvas ? canvas->WorldToScreen() * toWorld : toWorld;
}

Vec2 ScreenToLocal(const Object& object, Vec2 screenPoint) {
    return LocalToScreen(object).Inverse().Point(screenPoint);
}

Rect ScreenRect(const Object& object) {
    return LocalToScreen(object).Bounds(object.GetTransform().GetRect());
}

}  // namespace quillmere::engine
