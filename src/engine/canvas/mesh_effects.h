#pragma once

#include <span>

#include "engine/canvas/graphic.h"

namespace quillmere::engine {

/// Multiplies a graphic by two colours: from top to bottom, or from left to right.
class GradientEffect final : public MeshEffect {
public:
    static void Describe(Schema<GradientEffect>& s);

    void SetColors(Color first, Color second);
    Color FirstColor() const { return mFirst; }
    Color SecondColor() const { return mSecond; }

    void ModifyMesh(Mesh& mesh) override;

private:
    Color mFirst;
    Color mSecond;
    bool mHorizontal = false;
};

/// A copy of a graphic behind it, in one colour.
class Shadow : public MeshEffect {
public:
    static void Describe(Schema<Shadow>& s);

    Color GetColor() const { return mColor; }
    void SetColor(Color color);

    void ModifyMesh(Mesh& mesh) override;

protected:
    /// Puts one copy behind the mesh for each factor of the distance.
    void AddCopies(Mesh& mesh, std::span<const Vec2> factors) const;

private:
    Color mColor{0, 0, 0, 0.5f};
    Vec2 mDistance{2, -2};
};

/// Such copies on every side.
class Outline final : public Shadow {
public:
    void ModifyMesh(Mesh& mesh) override;
};

}  // namespace quillmere::engine
