#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace quillmere::engine {
class Image;
class Material;
}  // namespace quillmere::engine
namespace quillmere::tables {
struct CharacterTable;
}

namespace quillmere::classic {

using PartImages = std::vector<engine::Ref<engine::Image>>;

/// Where the parts of a figure go. They are anchored to the top centre of their parent.
struct PartLayout {
    /// From the canvas's top left corner to that anchor, before scaling.
    engine::Vec2 origin{0};
    float scale = 1;
};

/// Shows the parts that `costume` names, stacked in depth order, and hides the others.
void LayOutParts(const PartImages& images, const tables::CharacterTable& table,
                 const std::vector<std::string>& costume, PartLayout layout);

/// The compositor's hidden figure: the part images alone, without blink or composite.
class CreateCharacter : public engine::Component {
public:
    static void Describe(engine::Schema<CreateCharacter>& s);

    /// False, with every part hidden, for a character that the table lacks.
    virtual bool SetCharacter(int idx, std::string_view costumeSet, engine::Vec2 offsetPos,
                              float scale);
    /// In depth order.
    PartImages GetActiveParts() const;
    /// Where a part lies in the compositor's canvas, from its top left.
    engine::Rect AreaOf(const engine::Image& part) const;
    /// A hidden figure lasts for the whole run, and must not keep a title's pictures that long.
    void ReleaseSprites();

    /// Gives all parts one material of their own.
    void InstantiateMaterials();
    void RestoreMaterial();

private:
    float RootShift() const;

    PartImages mPart;
    std::shared_ptr<engine::Material> mMaterial;
};

}  // namespace quillmere::classic
