/*
 * Edits a graphic's finished mesh in place: GradientEffect recolours its vertices, Shadow adds a
 * shifted copy. Each works on the mesh as it receives it, so a gradient applied after a shadow
 * spans and tints the copy too.
 */
#include "engine/canvas/mesh_effects.h"

#include "engine/scene/schema.h"

namespace quillmere::engine {

QM_COMPONENT(GradientEffect);

void GradientEffect::Describe(Schema<GradientEffect>& s) {
    s.Field("first", &GradientEffect::mFirst);
    s.Field("second", &GradientEffect::mSecond);
    s.Field("horizontal", &GradientEffect::mHorizontal);
}

void GradientEffect::SetColors(Color first, Color second) {
    mFirst = first;
    mSecond = second;
    SetVerticesDirty();
}

void GradientEffect::ModifyMesh(Mesh& mesh) {
    const Rect bounds = BoundsOf(mesh);
    for (Vertex& vertex : mesh.vertices) {
        // The vertical case runs from the upper edge down, as y points up: in bounds from 0 to 50,
        // a vertex at 50 gives 0 and takes the first colour.
        const float along = mHorizontal ? InverseLerp(bounds.x, bounds.Max().x, vertex.position.x)
                                        : InverseLerp(bounds.Max().y, bounds.y, vertex.position.y);
        vertex.color = Color32::From(vertex.color.ToColor() * Lerp(mFirst, mSecond, along));
    }
}

QM_COMPONENT(Shadow);

void Shadow::Describe(Schema<Shadow>& s) {
    s.Field("color", &Shadow::mColor);
    s.Field("distance", &Shadow::mDistance);
}

void Shadow::SetColor(Color color) {
    mColor = color;
    SetVerticesDirty();
}

void Shadow::ModifyMesh(Mesh& mesh) {
    // The count is taken before the loop, which appends to the same list and would otherwise never
    // end.
    const auto vertexCount = static_cast<std::uint32_t>(mesh.vertices.size());
    for (std::uint32_t i = 0; i < vertexCount; ++i) {
        Vertex copy = mesh.vertices[i];
        copy.position += mDistance;
        // Only the opacity of the original survives: 0.5 under a shadow of 0.5 gives 0.25.
        copy.color = Color32::From(mColor.WithAlpha(mColor.a * copy.color.ToColor().a));
        mesh.vertices.push_back(copy);
    }
    // The copy's triangles come first, so that it lies behind.
    std::vector<std::uint32_t> indices;
    // Copies follow the originals, so in a quad of 4 vertices index 2 becomes 6.
    for (const std::uint32_t index : mesh.indices) indices.push_back(vertexCount + index);
    mesh.indices.insert(mesh.indices.begin(), indices.begin(), indices.end());
}

}  // namespace quillmere::engine
