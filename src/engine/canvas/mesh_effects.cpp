#include "engine/canvas/mesh_effects.h"

#include <numbers>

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
    static constexpr Vec2 kOnce[] = {{1, 1}};
    AddCopies(mesh, kOnce);
}

void Shadow::AddCopies(Mesh& mesh, std::span<const Vec2> factors) const {
    const std::size_t vertexCount = mesh.vertices.size();
    std::vector<std::uint32_t> indices;
    for (const Vec2& factor : factors) {
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (std::size_t i = 0; i < vertexCount; ++i) {
            Vertex copy = mesh.vertices[i];
            copy.position += mDistance * factor;
            copy.color = Color32::From(mColor.WithAlpha(mColor.a * copy.color.ToColor().a));
            mesh.vertices.push_back(copy);
        }
        for (const std::uint32_t index : mesh.indices) indices.push_back(first + index);
    }
    mesh.indices.insert(mesh.indices.begin(), indices.begin(), indices.end());
}

QM_COMPONENT(Outline);

void Outline::ModifyMesh(Mesh& mesh) {
    constexpr float kSlant = std::numbers::sqrt2_v<float> / 2;
    static constexpr Vec2 kAround[] = {{1, 0},  {kSlant, kSlant},   {0, 1},  {-kSlant, kSlant},
                                       {-1, 0}, {-kSlant, -kSlant}, {0, -1}, {kSlant, -kSlant}};
    AddCopies(mesh, kAround);
}

}  // namespace quillmere::engine
