#pragma once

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
class Shadow final : public MeshEffect {
public:
    static void Describe(Schema<Shadow>& s);

    Color GetColor() const { return mColor; }
    void SetColor(Color color);

    void ModifyMesh(Mesh& mesh) override;

private:
    Color mColor{0, 0, 0, 0.5f};
    Vec2 mDistance{2, -2};
};

}  // namespace quillmere::engine
