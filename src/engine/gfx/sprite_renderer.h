#pragma once

#include <memory>

#include "engine/gfx/drawable.h"
#include "engine/gfx/mesh.h"

namespace quillmere::engine {

class Sprite;

/// A sprite in the world, with its pivot on the object, at 100 design units to the world unit.
class SpriteRenderer final : public Drawable {
public:
    static void Describe(Schema<SpriteRenderer>& s);

    const std::shared_ptr<Sprite>& GetSprite() const { return mSprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Color GetColor() const { return mColor; }
    void SetColor(Color color);
    /// None stands for the default.
    const std::shared_ptr<Material>& GetMaterial() const { return mMaterial; }
    void SetMaterial(std::shared_ptr<Material> material);

    void Emit(DrawList& list) override;

private:
    std::shared_ptr<Sprite> mSprite;
    Color mColor{1, 1, 1, 1};
    std::shared_ptr<Material> mMaterial;
    Mesh mMesh;
};

}  // namespace quillmere::engine
