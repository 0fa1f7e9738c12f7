/*
 * Turns draw items into batches of triangles in surface pixels and submits them to OpenGL. `Draw`
 * lets `Place` fill `mPlaced`, which clipping, tinting, trimming and `Append` then work from, so
 * it holds one item at a time. Each item joins a batch of equal state where that keeps the picture
 * the same, and `Flush` submits the batches in order. A batch records neither the scissor of the
 * view nor whether it blends: `BindSurface` reads both from the painter when the batch is
 * submitted.
 */
#include "engine/gfx/painter.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/gfx/damage.h"
#include "engine/gfx/device.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/shader.h"

namespace quillmere::engine {
namespace {

/// The deviation of a blur of strength 1, as a share of the surface's height.
constexpr float kBlurPerStrength = 3.5f / 1280;
/// Shrinking the picture alone blurs by about this many pixels; a weaker blur is faded in.
constexpr float kSmallestBlur = 2.5f;

/// A factor from 0 to 1 as 0 to 256.
unsigned ToFixed(float factor) {
    // Rounds to the nearest step, so 0.5 gives 128 and anything from 1 up gives 256. Negative
    // factors and NaN fail the comparison and give 0.
    return factor > 0 ? static_cast<unsigned>(std::min(factor, 1.0f) * 256 + 0.5f) : 0;
}

std::uint8_t Times(unsigned channel, unsigned fixed) {
    // Adding 128 rounds the division by 256. A factor of 256 keeps a channel exactly: (255 * 256 +
    // 128) >> 8 is 255, so the result fits a byte.
    return static_cast<std::uint8_t>((channel * fixed + 128) >> 8);
}

/// Whether the first triangle, which in a sliced image is a corner, shrinks the texture enough for
/// a mipmap to be chosen.
bool Shrinks(const Mesh& mesh, const std::vector<DeviceVertex>& placed, Vec2 textureSize) {
    // An edge of 100 texels drawn over 50 pixels has 2 texels a pixel and counts as shrunk; over
    // 80 pixels it has 1.25 and does not.
    constexpr float kMostTexelsAPixel = 1.6f;
    if (mesh.indices.size() < 3) return false;
    const auto isShrunk = [&](std::uint32_t from, std::uint32_t to) {
        // Indices past the vertices are tolerated here as in `Append`, which leaves such triangles
        // out.
        if (std::max(from, to) >= placed.size()) return false;
        const float texels = glm::length((placed[to].uv - placed[from].uv) * textureSize);
        return texels >
               kMostTexelsAPixel * glm::distance(placed[to].position, placed[from].position);
    };
    return isShrunk(mesh.indices[0], mesh.indices[1]) || isShrunk(mesh.indices[1], mesh.indices[2]);
}

/// The map from a flat mesh's texels to its pixels, if one map takes every vertex there.
std::optional<Affine> TexelsToPixels(const std::vector<DeviceVertex>& placed, Vec2 textureSize) {
    if (placed.size() < 3) return std::nullopt;
    const auto texel = [&](std::size_t i) { return placed[i].uv * textureSize; };
    // Two edges from the first vertex, in texels and in pixels, fix the map. Texel edges (0, 10)
    // and (10, 10) with pixel edges (0, 20) and (20, 20) have the determinant -100 and give the
    // axes (2, 0) and (0, 2), which is twice the size.
    const Vec2 t1 = texel(1) - texel(0), t2 = texel(2) - texel(0);
    const Vec2 p1 = placed[1].position - placed[0].position;
    const Vec2 p2 = placed[2].position - placed[0].position;
    const float determinant = t1.x * t2.y - t2.x * t1.y;
    // Near zero when the three texels lie on a line, where no map can be solved for. Written with
    // a negation so that NaN is turned away too.
    if (!(std::abs(determinant) > 1e-6f)) return std::nullopt;
    Affine map{(p1 * t2.y - p2 * t1.y) / determinant, (p2 * t1.x - p1 * t2.x) / determinant};
    map.origin = placed[0].position - map.Vector(texel(0));
    // Where the rasteriser rounds, this far off is still the same place.
    constexpr float kMostError = 0.01f;
    // Three vertices always agree with their own map; the others have to be checked against it.
    for (std::size_t i = 3; i < placed.size(); ++i) {
        if (glm::distance(map.Point(texel(i)), placed[i].position) > kMostError)
            return std::nullopt;
    }
    return map;
}

void BindTexture(int unit, Texture& texture) {
    // Uploading binds the texture too, so the unit is chosen first.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture.Upload());
}

}  // namespace

Painter::Painter(Surface surface, float time, std::optional<Rect> limit)
    : mDevice(Device::Current()), mSurface(surface), mTime(time), mLimit(limit) {
    SetView(surface.Area(), {});
}

float Painter::BlurDeviation(const Material& material, float surfaceHeight) {
    const auto& blur = material.GetShader()->GetBlur();
    // A blur without a `when` always applies; otherwise the material's value of that name must
    // equal `equals`.
    const bool blurs =
        blur && (blur->when.empty() || material.GetFloat(blur->when) == blur->equals);
    // Strength 1 on a surface 1280 high gives 3.5 pixels, and 7 on one 2560 high, so the blur
    // looks alike at each size.
    const float deviation =
        blurs ? material.GetFloat(blur->strength) * kBlurPerStrength * surfaceHeight : 0;
    return deviation > 0 ? deviation : 0;
}

void Painter::SetView(Rect viewport, const Affine& worldToPixels) {
    // Queued batches would otherwise be submitted with the new scissor. A change of the map alone
    // needs no flush, since their vertices are in pixels already.
    if (viewport != mViewport) Flush();
    mViewport = viewport;
    mScissor = mLimit ? viewport.Intersection(*mLimit) : viewport;
    mViewBounds = Bounds::Of(mScissor);
    mWorldToPixels = worldToPixels;
}

void Painter::Clear(Color color) {
    // What is queued was drawn before the clear and has to reach the surface before it.
    Flush();
    BindSurface(false);
    // The surface holds premultiplied colours. The clear keeps to the scissor that `BindSurface`
    // has just set, so it covers the view and not the whole surface.
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Painter::Replace(Texture* source, const Material* material) {
    const Vec2 size(mSurface.width, mSurface.height);
    Mesh quad;
    // The uv is the viewport's share of the surface: a viewport that begins at 100 of 400 pixels
    // begins at uv 0.25. A source laid out like the surface thus lands on its own place.
    quad.AddQuad(mViewport,
                 {mViewport.x / size.x, mViewport.y / size.y, mViewport.width / size.x,
                  mViewport.height / size.y},
                 {255, 255, 255, 255});
    // Blending is looked up on submission, so what is queued must go out while it is still on, and
    // the quad while it is off.
    Flush();
    // The quad is in pixels already, so the view's map is set aside while it is drawn.
    const Affine worldToPixels = std::exchange(mWorldToPixels, Affine());
    mBlending = false;
    Draw({.mesh = &quad, .texture = source, .material = material});
    Flush();
    mBlending = true;
    mWorldToPixels = worldToPixels;
}

void Painter::Put(Texture& picture, Vec2 corner, Rect area) {
    const Vec2 size = picture.Size();
    Mesh quad;
    // `corner` is where the picture's lower left falls, and `area` the part of the surface to
    // fill. With a corner at 10, an area from 30 and a picture 100 wide, the uv begins at 0.2.
    quad.AddQuad(area,
                 {(area.x - corner.x) / size.x, (area.y - corner.y) / size.y, area.width / size.x,
                  area.height / size.y},
                 {255, 255, 255, 255});
    const Affine worldToPixels = std::exchange(mWorldToPixels, Affine());
    mBlending = false;
    Draw({.mesh = &quad, .texture = &picture});
    Flush();
    mBlending = true;
    mWorldToPixels = worldToPixels;
}

void Painter::PassThrough(const Material& material) {
    // The snapshot is taken before `Replace` is entered, so its own flush would come too late for
    // what is queued.
    Flush();
    Replace(&mSurface.Snapshot(), &material);
}

void Painter::Draw(const DrawItem& item) {
    const Bounds bounds = Place(item);
    // Skips what lies outside the view or has no extent; the negated form also skips bounds that
    // are NaN.
    if (!bounds.Overlaps(mViewBounds) || !(bounds.Width() > 0 && bounds.Height() > 0)) return;

    std::optional<TriangleClipper> clipper;
    // The clip area is in world coordinates, so it goes through the view's map alone and not
    // through the item's `toWorld`. An empty area hides the item entirely.
    if (item.clip) {
        if (item.clip->area.IsEmpty()) return;
        const Bounds area = Bounds::Of(item.clip->area, mWorldToPixels);
        if (!area.Overlaps(bounds)) return;
        const Vec2 scale = glm::abs(mWorldToPixels.Vector({1, 1}));
        clipper.emplace(area, item.clip->softness * scale);
        // Without a clipper `Append` copies the vertices as they are, which is cheaper than
        // cutting each triangle.
        if (clipper->Spares(bounds)) clipper.reset();
    }

    const bool visible = Colorize(item);
    // An item without any alpha can be dropped only if it blends and leaves the stencil alone: a
    // copy still writes its clear pixels, and a push or pop still has to change the stencil.
    if (!visible && mBlending && item.stencil.op == Stencil::Op::Test) return;

    const BatchState state = StateOf(item);
    if (Shrinks(*item.mesh, mPlaced, state.texture->Size())) state.texture->WantMipmaps();
    // Trimming a small mesh would save less than it costs to find out how.
    constexpr float kFewestPixelsToTrim = 128 * 128;
    // An item of 100 by 100 pixels is below the 16384 of the limit and is not trimmed; no value
    // here means that the batch may draw anywhere in the view.
    const std::optional<Bounds> shown = bounds.Width() * bounds.Height() < kFewestPixelsToTrim
                                            ? std::nullopt
                                            : ShownPixels(item, state);
    if (shown && !shown->Overlaps(mViewBounds)) return;
    // A filter reads what has been drawn before it, also beyond its own edges.
    const bool filters = state.material && state.material->ReadsBehind();
    if (filters) Flush();
    Batch& batch = BatchFor(state, bounds);
    // A batch may be trimmed only to an area that holds all its items. The first sets it, later
    // ones widen it, and one item of unknown extent removes it for good, as an absent area is
    // never filled in again.
    if (batch.areas.empty()) {
        batch.shown = shown;
    } else if (batch.shown && shown) {
        batch.shown->Include({shown->left, shown->bottom});
        batch.shown->Include({shown->right, shown->top});
    } else {
        batch.shown.reset();
    }
    batch.areas.push_back(bounds);
    Append(*item.mesh, clipper ? &*clipper : nullptr, batch);
    if (filters) Flush();
    ++mStats.meshes;
}

Bounds Painter::Place(const DrawItem& item) {
    const Affine toPixels = mWorldToPixels * item.toWorld;
    // One buffer is reused for every item. It keeps the order of the mesh's vertices, so the
    // mesh's indices are valid for it.
    mPlaced.resize(item.mesh->vertices.size());
    DeviceVertex* placed = mPlaced.data();
    Bounds bounds;
    for (const Vertex& vertex : item.mesh->vertices) {
        placed->position = toPixels.Point(vertex.position);
        placed->uv = vertex.uv;
        placed->color = vertex.color;
        bounds.Include(placed->position);
        ++placed;
    }
    return bounds;
}

bool Painter::Colorize(const DrawItem& item) {
    const Shader* shader = item.material ? item.material->GetShader().get() : nullptr;
    const bool filters = shader && shader->ReadsBehind();
    // A filter ignores the tint and the vertex colours, but the item's alpha still fades it.
    Color tint = filters ? Color{1, 1, 1, 1} : item.tint;
    // The colour of a plain material goes into the vertices, which lets `StateOf` leave the
    // material out and items of different colours share a batch.
    if (shader && shader->IsPlain()) tint = tint * item.material->GetColor();
    const unsigned red = ToFixed(tint.r);
    const unsigned green = ToFixed(tint.g);
    const unsigned blue = ToFixed(tint.b);
    const unsigned alpha = ToFixed(tint.a * item.alpha);
    const bool additive = item.additive || (shader && shader->IsAdditive());

    unsigned anyAlpha = 0;
    for (DeviceVertex& vertex : mPlaced) {
        const Color32 own = filters ? Color32{255, 255, 255, 255} : vertex.color;
        vertex.color = {Times(own.r, red), Times(own.g, green), Times(own.b, blue),
                        Times(own.a, alpha)};
        // Kept per vertex and not in the batch's state, so additive and ordinary items can be
        // drawn together.
        vertex.covering = additive ? 0 : 255;
        anyAlpha |= vertex.color.a;
    }
    return anyAlpha != 0;
}

std::optional<Bounds> Painter::ShownPixels(const DrawItem& item, const BatchState& state) const {
    // Only a plain shader shows nothing where its picture is clear, and only when it blends: a
    // copy puts the clear texels in place.
    if (!mBlending || state.material || !item.texture || state.stencil != Stencil{}) return {};
    const Texture& texture = *item.texture;
    const std::optional<Rect>& texels = texture.ShownTexels();
    // A picture that repeats would show its texels again outside the one rectangle. More than four
    // vertices are not worth checking for a common map.
    if (!texels || texture.GetWrapMode() != WrapMode::Clamp || mPlaced.size() > 4) return {};
    // A picture that shows to its edges draws nothing outside its mesh anyway.
    if (*texels == Rect::FromCorners(Vec2(0), texture.Size())) return {};
    const auto map = TexelsToPixels(mPlaced, texture.Size());
    if (!map) return {};
    // A wholly clear picture gives bounds that include nothing, unlike no value, which means that
    // the extent is unknown.
    if (texels->IsEmpty()) return Bounds{};
    // Filtering reaches beyond a texel, and a mipmap level of 2^L reaches 1.5 times 2^L texels
    // of the picture, a little more where the level's size was rounded down. The level is
    // chosen by the texels a pixel spans, which is taken as more than it is.
    const Affine toTexels = map->Inverse();
    // At 2 texels a pixel the span is taken as 3, the level as 2 and the reach as 2^4 + 2 = 18
    // texels. A picture enlarged twice has a span of 0.75, level 0 and a reach of 6.
    const float span = std::max(glm::length(toTexels.axisX), glm::length(toTexels.axisY)) * 1.5f;
    const float level = span > 1 ? std::ceil(std::log2(span)) : 0;
    const float reach = std::exp2(level + 2) + 2;
    const Rect pixels = map->Bounds(Widen(*texels, reach));
    // Whole pixels, with one to spare for where the rasteriser rounds.
    return Bounds{std::floor(pixels.x) - 1, std::floor(pixels.y) - 1, std::ceil(pixels.Max().x) + 1,
                  std::ceil(pixels.Max().y) + 1};
}

Painter::BatchState Painter::StateOf(const DrawItem& item) const {
    // Items without a texture use the white one, so that all of them can share a batch.
    BatchState state{.texture = item.texture ? item.texture : &mDevice.White(),
                     .stencil = item.stencil};
    if (item.material && !item.material->GetShader()->IsPlain()) state.material = item.material;
    if (const SoftMaskArea* mask = item.softMask) {
        // The unit square is taken to the mask's area, then to the world, then to pixels; the
        // inverse tells where in the mask a pixel lies, from 0 to 1. The four numbers after it are
        // the scale and offset into the mask's uv.
        const Affine unitToArea = Affine::From(mask->area.Min(), 0, mask->area.Size());
        state.softMask = SoftMask{mask->texture ? mask->texture : &mDevice.White(),
                                  (mWorldToPixels * mask->toWorld * unitToArea).Inverse(),
                                  {mask->uv.width, mask->uv.height, mask->uv.x, mask->uv.y}};
    }
    return state;
}

Painter::Batch& Painter::BatchFor(const BatchState& state, const Bounds& area) {
    const auto overlaps = [&](const Bounds& other) { return other.Overlaps(area); };
    // Looks from the newest batch back. An item may join an older batch only if no batch after it
    // has anything that overlaps the item, as it would then be drawn beneath what it should cover.
    // Text, an image elsewhere and more text thus make two batches, not three.
    for (auto batch = mBatches.rbegin(); batch != mBatches.rend(); ++batch) {
        if (batch->state == state) return *batch;
        if (std::ranges::any_of(batch->areas, overlaps)) break;
    }
    return mBatches.emplace_back(Batch{state});
}

void Painter::Append(const Mesh& mesh, const TriangleClipper* clipper, Batch& batch) const {
    // The mesh counts its vertices from 0, the batch from its own start: behind a quad of four,
    // the indices 0, 1, 2 become 4, 5, 6.
    const auto first = static_cast<std::uint32_t>(batch.vertices.size());
    if (!clipper) batch.vertices.insert(batch.vertices.end(), mPlaced.begin(), mPlaced.end());
    const std::uint32_t* corners = mesh.indices.data();
    // The division drops one or two indices left over at the end.
    for (std::size_t left = mesh.indices.size() / 3; left > 0; --left, corners += 3) {
        // An index past the vertices would make the device read outside the batch, so its triangle
        // is left out.
        if (std::max({corners[0], corners[1], corners[2]}) >= mPlaced.size()) continue;
        if (clipper) {
            clipper->Clip(mPlaced[corners[0]], mPlaced[corners[1]], mPlaced[corners[2]],
                          batch.vertices, batch.indices);
        } else {
            for (int i = 0; i < 3; ++i) batch.indices.push_back(first + corners[i]);
        }
    }
}

void Painter::Flush() {
    for (const Batch& batch : mBatches) {
        // Clipping can leave a batch without triangles, and that costs no draw call.
        if (!batch.indices.empty()) Submit(batch);
    }
    mBatches.clear();
}

void Painter::Submit(const Batch& batch) {
    const BatchState& state = batch.state;
    const Material* material = state.material;
    const Shader& shader = material ? *material->GetShader() : *Shader::Default();
    // The program variant follows the state: one reads a soft mask, another is for drawing that
    // changes the stencil.
    const Program* program = mDevice.ProgramFor(
        shader,
        {.softMask = state.softMask.has_value(), .cutOut = state.stencil.op != Stencil::Op::Test});
    // Without a program the batch is skipped and not counted in the statistics.
    if (!program) return;

    // Taken before `BindSurface`, so that the framebuffer, viewport and scissor set there are the
    // ones in force for the draw call.
    const Backdrop backdrop = shader.ReadsBehind() ? TakeBackdrop(*material) : Backdrop{};
    // False when trimming leaves no pixel. This cannot lose a change to the stencil, since
    // `ShownPixels` gives no area for items that use it.
    if (!BindSurface(state.stencil != Stencil{}, batch.shown)) return;
    BindStencil(state.stencil);
    glUseProgram(program->name);
    glUniform2f(program->surfaceSize, mSurface.Area().width, mSurface.Area().height);
    glUniform1f(program->time, mTime);
    BindTextures(*program, state, backdrop);
    if (material) BindParameters(*program, *material);
    mDevice.DrawTriangles(batch.vertices, batch.indices);
    // Undoes what `BindStencil` may have switched off; a later `Clear` would otherwise write no
    // colour.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    ++mStats.drawCalls;
    mStats.vertices += static_cast<int>(batch.vertices.size());
    mDrewAnimatedShader |= shader.IsAnimated();
}

Painter::Backdrop Painter::TakeBackdrop(const Material& material) const {
    RenderTarget& sharp = mSurface.Snapshot();
    const float deviation = BlurDeviation(material, sharp.Size().y);
    // The blurred picture has no weight here, but its unit still gets a texture.
    if (!(deviation > 0)) return {&sharp, &mDevice.Transparent(), 0};
    // A deviation of 1.25 pixels mixes sharp and blurred by half; from 2.5 on only the blurred one
    // counts.
    return {&sharp, &Blurred(sharp, deviation), std::min(1.0f, deviation / kSmallestBlur)};
}

bool Painter::BindSurface(bool withStencil, const std::optional<Bounds>& shown) {
    glBindFramebuffer(GL_FRAMEBUFFER, mSurface.Framebuffer(withStencil));
    glViewport(0, 0, mSurface.width, mSurface.height);
    // Each draw call sets the scissor to its own area, and switches it off where that is all of the
    // surface.
    const auto scissorTo = [](const std::optional<Rect>& area) {
        if (!area) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(area->x), static_cast<GLint>(area->y),
                  static_cast<GLsizei>(area->width), static_cast<GLsizei>(area->height));
    };
    // Cleared once in the painter's life, at the first use of the stencil. The limit is used and
    // not the current view, because later views may use the stencil elsewhere on the surface.
    if (withStencil && !std::exchange(mStencilCleared, true)) {
        // Only what is drawn now needs its stencil cleared.
        scissorTo(mLimit);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    Rect scissor = mScissor;
    if (shown) {
        // A smaller scissor leaves the triangles as they are, so each pixel comes out the same.
        scissor = scissor.Intersection(
            Rect::FromCorners({shown->left, shown->bottom}, {shown->right, shown->top}));
        if (scissor.IsEmpty()) return false;
    }
    scissorTo(scissor == mSurface.Area() ? std::nullopt : std::optional(scissor));
    (mBlending ? glEnable : glDisable)(GL_BLEND);
    return true;
}

void Painter::BindStencil(const Stencil& stencil) {
    if (stencil == Stencil{}) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    const bool pushes = stencil.op == Stencil::Op::Push;
    const bool pops = stencil.op == Stencil::Op::Pop;
    glEnable(GL_STENCIL_TEST);
    // A push at depth 0 passes where the stencil is 0 and raises it to 1, what is inside tests for
    // 1, and the pop at depth 0 looks for 1 and lowers it again. Push and pop of a mask therefore
    // carry the same depth.
    glStencilFunc(GL_EQUAL, stencil.depth + (pops ? 1 : 0), 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, pushes ? GL_INCR : pops ? GL_DECR : GL_KEEP);
    // A pop never shows, and a push only if its mask is to be seen. `Submit` switches the colours
    // on again after drawing.
    if (pops || (pushes && !stencil.showMask)) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
}

void Painter::BindTextures(const Program& program, const BatchState& state,
                           const Backdrop& backdrop) {
    BindTexture(0, *state.texture);
    if (backdrop.sharp) {
        BindTexture(kBehindUnit, *backdrop.sharp);
        BindTexture(kBlurredUnit, *backdrop.blurred);
        glUniform1f(program.blurMix, backdrop.blurMix);
    }
    if (const auto& mask = state.softMask) {
        const Affine& toMask = mask->pixelsToMask;
        BindTexture(kSoftMaskUnit, *mask->texture);
        // Each row, multiplied by a pixel's (x, y, 1), gives one coordinate within the mask.
        glUniform3f(program.maskRowX, toMask.axisX.x, toMask.axisY.x, toMask.origin.x);
        glUniform3f(program.maskRowY, toMask.axisX.y, toMask.axisY.y, toMask.origin.y);
        glUniform4fv(program.maskUv, 1, &mask->mapping.x);
    }
}

void Painter::BindParameters(const Program& program, const Material& material) {
    int unit = kFirstParameterUnit;
    // The locations are walked in step with the shader's parameters, so the program must list them
    // in the same order, one for each parameter of any type.
    auto location = program.parameters.begin();
    for (const Shader::Parameter& parameter : material.GetShader()->Parameters()) {
        const auto [value, mapping] = *location++;
        const Vec4 vector = material.GetVector(parameter.name);
        switch (parameter.type) {
            case Shader::Parameter::Type::Float: glUniform1f(value, vector.x); break;
            case Shader::Parameter::Type::Vector: glUniform4fv(value, 1, &vector.x); break;
            case Shader::Parameter::Type::Texture: {
                const auto texture = material.GetTexture(parameter.name);
                // The declared initial value decides what stands in for a texture that was never
                // set: white if its x is above 0, else transparent.
                Texture& fallback =
                    parameter.initial.x > 0 ? mDevice.White() : mDevice.Transparent();
                const Vec2 scale = material.GetTextureScale(parameter.name);
                const Vec2 offset = material.GetTextureOffset(parameter.name);
                // Asked for before the binding, since that is what uploads the texture.
                if (texture) texture->WantMipmaps();
                BindTexture(unit, texture ? *texture : fallback);
                // Only textures use up a unit, so the count moves on here and not for each
                // parameter.
                glUniform1i(value, unit++);
                glUniform4f(mapping, scale.x, scale.y, offset.x, offset.y);
                break;
            }
        }
    }
}

}  // namespace quillmere::engine
