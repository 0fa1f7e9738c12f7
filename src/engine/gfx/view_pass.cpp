/*
 * Turns one view's drawables into draw items, finds the item that hides all those beneath it, and
 * describes and paints only what is left. Within a frame the order is gathering, `SettleCover`,
 * `Survey`, `Paint`, since each works on the list and cover that the earlier ones left. `Survey`
 * and `Paint` walk the same sequence, an uncovered clear, the items from the cover up and the post
 * pass, and must agree on it, because `Paint` picks its steps by counting them.
 */
#include "engine/gfx/view_pass.h"

#include <span>

#include "engine/base/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/device.h"
#include "engine/gfx/drawable.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/painter.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/surface.h"
#include "engine/gfx/texture.h"

namespace quillmere::engine {
namespace {

/// A quad that stops this far short of an edge still covers the centres of the outermost pixels.
const Vec2 kSlack{0.25f};

bool IsSolidQuad(const DrawItem& item) {
    const Mesh& mesh = *item.mesh;
    if (mesh.vertices.size() != 4 || mesh.indices.size() != 6) return false;
    if (item.additive || item.softMask || item.stencil != Stencil{}) return false;
    if (item.tint.a < 1 || item.alpha < 1) return false;
    if (const Material* material = item.material) {
        const Shader& shader = *material->GetShader();
        if (!shader.IsPlain() || shader.IsAdditive() || material->GetColor().a < 1) return false;
    }
    return std::ranges::all_of(mesh.vertices, [](const Vertex& v) { return v.color.a == 255; });
}

/// A quad with a corner beyond each of the box's four corners holds the whole box.
bool Surrounds(const Mesh& quad, const Affine& toPixels, const Bounds& box) {
    // One bit for each corner of the box. With a box from (0, 0) to (100, 50), a vertex at (120,
    // -5) is right and not above, so it sets bit 1. Two vertices beyond the same corner leave
    // another bit unset, and the answer is no.
    unsigned corners = 0;
    for (const Vertex& vertex : quad.vertices) {
        const Vec2 point = toPixels.Point(vertex.position);
        const bool right = point.x >= box.right;
        const bool above = point.y >= box.top;
        // A vertex strictly between the sides on either axis ends the test. A large quad turned by
        // 45 degrees may be refused though it covers the box, which costs some drawing but loses
        // nothing from the picture.
        if (!(right || point.x <= box.left) || !(above || point.y <= box.bottom)) return false;
        corners |= 1U << ((right ? 1 : 0) + (above ? 2 : 0));
    }
    return corners == 0b1111;
}

void MarkTextures(TextureBudget& budget, const Material& material) {
    for (const Shader::Parameter& parameter : material.GetShader()->Parameters()) {
        if (parameter.type != Shader::Parameter::Type::Texture) continue;
        if (const auto texture = material.GetTexture(parameter.name)) budget.Mark(*texture);
    }
}

// A texture that goes unmarked may give way in the budget while its item is still drawn, so each
// place where an item can hold a picture belongs here.
void MarkTextures(TextureBudget& budget, const DrawItem& item) {
    if (item.texture) budget.Mark(*item.texture);
    if (item.material) MarkTextures(budget, *item.material);
    if (item.softMask && item.softMask->texture) budget.Mark(*item.softMask->texture);
}

/// Takes what has been decoded for it, so that a picture that has just come in differs.
void Sign(Signature& signature, Texture* texture) {
    signature.Add(texture);
    if (!texture) return;
    signature.Add(texture->Prepare());
    signature.Add(texture->Stamp());
}

/// Signs its values into `values`, and the rest into `signature`.
void Sign(Signature& signature, Signature& values, const Material& material) {
    const Shader& shader = *material.GetShader();
    signature.Add(&shader);
    values.Add(material.GetVector("_Color"));
    for (const Shader::Parameter& parameter : shader.Parameters()) {
        values.Add(material.GetVector(parameter.name));
        if (parameter.type == Shader::Parameter::Type::Texture) {
            Sign(signature, material.GetTexture(parameter.name).get());
        }
    }
}

void Sign(Signature& signature, const Stencil& stencil) {
    signature.Add(static_cast<int>(stencil.op));
    signature.Add(stencil.depth);
    signature.Add(stencil.showMask);
}

}  // namespace

void ViewPass::Gather(const Camera& camera, const std::vector<Drawable*>& drawables) {
    mViewport = camera.PixelRect();
    mWorldToPixels = camera.WorldToScreen();
    mClearColor.reset();
    if (camera.GetClearMode() == CameraClear::Color) {
        const Color color = camera.BackgroundColor();
        // Without a target the alpha is forced to 1, so a background of alpha 0.5 still clears
        // opaquely; with a target it is kept.
        mClearColor = camera.Target() ? color : color.WithAlpha(1);
    }
    // Held as a bare pointer until `Paint`, so the material has to live that long.
    mPostPass = camera.PostPass().get();
    mList.Clear();
    // `Paint` matches looks with items by index, so looks left from an earlier list would cull the
    // wrong items.
    mLooks.clear();
    for (Drawable* drawable : drawables) {
        if (!drawable->IsOverlay() && drawable->IsSeenBy(camera)) Emit(*drawable);
    }
    FindCover();
}

void ViewPass::GatherOverlays(Rect screen, const std::vector<Drawable*>& drawables) {
    mViewport = screen;
    mWorldToPixels = {};
    mClearColor.reset();
    mPostPass = nullptr;
    mList.Clear();
    mLooks.clear();
    for (Drawable* drawable : drawables) {
        if (drawable->IsOverlay()) Emit(*drawable);
    }
    FindCover();
}

void ViewPass::Emit(Drawable& drawable) {
    Contain([&] { drawable.Emit(mList); });
}

void ViewPass::FindCover() {
    mCover.reset();
    mUnsettled = false;
    TextureBudget& budget = Device::Current().Budget();
    if (mPostPass) MarkTextures(budget, *mPostPass);
    const std::vector<DrawItem>& items = mList.Items();
    // What a cover hides is not marked. A picture that would need decoding to tell is passed
    // over until `SettleCover`, when every view has marked what it draws.
    for (std::size_t i = items.size(); i-- > 0 && !mCover;) {
        MarkTextures(budget, items[i]);
        if (!CoversViewport(items[i])) continue;
        if (items[i].texture && !budget.IsReady(*items[i].texture)) {
            mUnsettled = true;
        } else if (IsOpaque(items[i])) {
            mCover = i;
        }
    }
}

// Suppose six items, with item 2 the known cover and item 4 a full quad whose picture was not
// ready. The loop tries 5, 4 and 3; if 4 proves opaque the cover moves up to it, and if none does,
// 2 stays.
void ViewPass::SettleCover() {
    if (!mUnsettled) return;
    mUnsettled = false;
    TextureBudget& budget = Device::Current().Budget();
    const std::vector<DrawItem>& items = mList.Items();
    const std::size_t below = mCover.value_or(0);
    for (std::size_t i = items.size(); i-- > below;) {
        // With no cover yet, `below` is 0 and item 0 is still tried, as an index never equals an
        // empty `mCover`. With one, the last index reached is the cover itself, which needs no
        // second look.
        if (i == mCover || !CoversViewport(items[i])) continue;
        // It is drawn whatever the answer, so room is made for it before it is decoded.
        if (items[i].texture && !budget.IsReady(*items[i].texture)) {
            budget.MakeRoomFor(*items[i].texture);
        }
        if (IsOpaque(items[i])) {
            mCover = i;
            return;
        }
    }
}

// Meaningful only after `CoversViewport` has found tint, alpha and vertex colours to be full; an
// item without a texture then has nothing left to let through.
bool ViewPass::IsOpaque(const DrawItem& item) {
    return !item.texture || item.texture->IsOpaque();
}

bool ViewPass::CoversViewport(const DrawItem& item) const {
    // A view from 0 to 100 shrinks to 0.25 to 99.75, so a quad that ends at 99.8 still counts: the
    // last pixel centre is at 99.5.
    const Bounds view = Bounds::Of(mViewport).Inset(kSlack);
    if (!IsSolidQuad(item) || !Surrounds(*item.mesh, mWorldToPixels * item.toWorld, view)) {
        return false;
    }
    if (const auto& clip = item.clip) {
        if (clip->area.IsEmpty() || clip->softness != Vec2(0)) return false;
        if (!Bounds::Of(clip->area, mWorldToPixels).Contains(view)) return false;
    }
    return true;
}

bool ViewPass::Hides(Rect area) const {
    return (mClearColor || mCover) && Bounds::Of(mViewport).Contains(Bounds::Of(area));
}

void ViewPass::Survey(std::vector<Look>& frame, Vec2 surfaceSize) {
    mLooks.clear();
    mFirstLook = frame.size();
    if (mViewport.IsEmpty()) return;
    const Rect view = mViewport.Intersection(Rect::FromCorners(Vec2(0), surfaceSize));
    // A cover paints over the clear, which is then no step at all. `Paint` has the same test, and
    // changing one alone would shift the numbering of the steps after it.
    if (mClearColor && !mCover) {
        Signature signature;
        signature.Add(view);
        signature.Add(*mClearColor);
        frame.push_back({.area = view, .signature = signature.Value()});
    }
    for (const DrawItem& item : std::span(mList.Items()).subspan(mCover.value_or(0))) {
        const Affine toPixels = mWorldToPixels * item.toWorld;
        Bounds bounds;
        for (const Vertex& vertex : item.mesh->vertices)
            bounds.Include(toPixels.Point(vertex.position));
        Rect area = Rect::FromCorners({bounds.left, bounds.bottom}, {bounds.right, bounds.top});
        // Rasterising rounds to the nearest pixel centre, which lies within half a pixel.
        area = Widen(area, 1).Intersection(view);

        Signature signature;
        // What shows only on the mesh's shown parts is signed apart, as its values.
        Signature values;
        const bool hasParts = !item.shownParts.empty();
        const bool colorsApart = hasParts && item.colorsShowOnParts;
        signature.Add(view);
        signature.Add(toPixels);
        if (colorsApart) {
            for (const Vertex& vertex : item.mesh->vertices) {
                signature.Add(vertex.position);
                signature.Add(vertex.uv);
                values.Add(vertex.color);
            }
        } else {
            signature.AddAll(item.mesh->vertices);
        }
        signature.AddAll(item.mesh->indices);
        Sign(signature, item.texture);
        // Tint and alpha go where the vertex colours went, so fading an item whose colours show
        // only on its parts leaves `signature` unchanged.
        Signature& colors = colorsApart ? values : signature;
        colors.Add(item.tint);
        colors.Add(item.alpha);
        signature.Add(item.additive);
        Sign(signature, item.stencil);
        if (const auto& clip = item.clip) {
            const Bounds clipped = Bounds::Of(clip->area, mWorldToPixels);
            area = area.Intersection(Widen(
                Rect::FromCorners({clipped.left, clipped.bottom}, {clipped.right, clipped.top}),
                1));
            // `toPixels` alone does not settle the clip: camera and item can move so that it stays
            // the same, while the clip, placed by the camera alone, shifts on the screen. The soft
            // mask below needs it for the same reason.
            signature.Add(mWorldToPixels);
            signature.Add(clip->area);
            signature.Add(clip->softness);
        }
        if (const SoftMaskArea* mask = item.softMask) {
            Sign(signature, mask->texture);
            signature.Add(mWorldToPixels);
            signature.Add(mask->area);
            signature.Add(mask->uv);
            signature.Add(mask->toWorld);
        }
        Look look{.area = area, .masked = item.stencil != Stencil{}};
        if (const Material* material = item.material) Sign(signature, values, *material);
        if (hasParts && (item.material || colorsApart)) {
            look.values = values.Value();
            for (const Rect& part : item.shownParts) {
                if (part.IsEmpty()) continue;
                const Rect pixels = Widen(toPixels.Bounds(part), 1).Intersection(area);
                if (!pixels.IsEmpty()) look.parts.push_back(pixels);
            }
        } else {
            // With nothing told apart by parts, a change of value has to count for the whole area.
            signature.Add(values.Value());
        }
        if (const Material* material = item.material) {
            const Shader& shader = *material->GetShader();
            look.animated = shader.IsAnimated();
            if (shader.ReadsBehind()) {
                look.reads = Look::Reads::Near;
                look.reach = BlurReach(Painter::BlurDeviation(*material, surfaceSize.y));
            }
        }
        look.signature = signature.Value();
        // Only items are kept here, not the clear or the post pass, so that `mLooks[i]` belongs to
        // item `i` counted from the cover.
        mLooks.push_back(look);
        frame.push_back(look);
    }
    if (mPostPass) {
        Signature signature;
        signature.Add(view);
        Signature values;
        Sign(signature, values, *mPostPass);
        signature.Add(values.Value());
        frame.push_back({.area = view,
                         .signature = signature.Value(),
                         .reads = Look::Reads::Whole,
                         .animated = mPostPass->GetShader()->IsAnimated()});
    }
}

void ViewPass::Paint(Painter& painter, std::optional<Rect> area, std::size_t from,
                     std::size_t to) const {
    if (mViewport.IsEmpty() || (area && !area->Overlaps(mViewport))) return;
    painter.SetView(mViewport, mWorldToPixels);
    // With `mFirstLook` 3, a clear and two items, the clear is step 3, the items are 4 and 5, and
    // a post pass is 6; `from` 5 and `to` 6 then draw only the second item.
    std::size_t look = mFirstLook;
    const auto isWanted = [&] {
        const std::size_t at = look++;
        return at >= from && at < to;
    };
    if (mClearColor && !mCover && isWanted()) painter.Clear(*mClearColor);
    const std::span<const DrawItem> items = std::span(mList.Items()).subspan(mCover.value_or(0));
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Asked before the area test, since each call counts a step: an item skipped for its area
        // must still use up its number.
        if (!isWanted()) continue;
        // After gathering without a `Survey` there are no looks, and items are drawn without this
        // test.
        if (area && i < mLooks.size() && !mLooks[i].area.Overlaps(*area)) continue;
        painter.Draw(items[i]);
    }
    if (mPostPass && isWanted()) painter.PassThrough(*mPostPass);
}

}  // namespace quillmere::engine
