#pragma once

#include "engine/canvas/image.h"

namespace quillmere::lobby {

/// A picture that fills its rectangle without distortion, with rounded corners. The corners are
/// part of the mesh, because a mask for each cover would cost a long list its frame rate.
class CoverImage final : public engine::RawImage {
public:
    static void Describe(engine::Schema<CoverImage>& s);

private:
    void PopulateMesh(engine::Mesh& mesh) override;
    /// The whole texture's place in the object's own space.
    engine::Rect PictureArea() const;

    /// Half the size or more makes a circle.
    float radius = 16;
    /// Shown until there is a picture.
    engine::Color blank;
};

}  // namespace quillmere::lobby
