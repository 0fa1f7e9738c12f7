/*
 * Turns a costume string into placed part images and tells where they ended up. The string is a
 * comma-separated list: the position is the depth, the number picks the part at that depth.
 * SetCharacter finds the table and lets LayOutParts set sprites, sizes and positions; AreaOf reads
 * those same transforms back, so it is meaningful only after a layout.
 */
#include "story/classic/stage/create_character.h"

#include "engine/canvas/image.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "session/delivery/asset_manager.h"
#include "story/tables/characters/character_table_manager.h"

namespace quillmere::classic {

using engine::Vec2;

namespace {

// Null means that the part is hidden: the costume is too short, the entry is negative or no
// number, or the table has no such part. In "3,-1,7" depth 1 is hidden, while depths 0 and 2 ask
// for parts 3 and 7.
const tables::PartInfo* FindPart(const tables::CharacterTable& table,
                                 const std::vector<std::string>& costume, std::size_t depth) {
    if (depth >= costume.size()) return nullptr;
    const int index = engine::TryParseInt(costume[depth]).value_or(-1);
    return index < 0 ? nullptr : table.GetPartInfo(static_cast<int>(depth), index);
}

}  // namespace

void LayOutParts(const PartImages& images, const tables::CharacterTable& table,
                 const std::vector<std::string>& costume, PartLayout layout) {
    for (std::size_t depth = 0; depth < images.size(); ++depth) {
        engine::Image& image = *images[depth];
        const tables::PartInfo* part = FindPart(table, costume, depth);
        image.SetActive(part != nullptr);
        if (!part) continue;

        const auto sprite =
            session::AssetManager::Instance().getObject<engine::Sprite>(part->fileName);
        // Without a sprite the image stays active, but at zero size, so its area is empty.
        const Vec2 size = sprite ? sprite->Size() : Vec2(0);
        image.SetSprite(sprite);

        engine::Transform& rect = image.GetTransform();
        const Vec2 pivotShift(rect.Pivot().x * size.x, 0);
        rect.SetSizeDelta(size);
        rect.SetLocalScale(Vec2(layout.scale));
        rect.SetAnchoredPosition((part->position + pivotShift - layout.origin) * layout.scale);
        // Depths are visited upwards, so moving each shown part to the end leaves the greater
        // depths on top.
        image.GetObject().SetAsLastSibling();
    }
}

QM_COMPONENT(CreateCharacter);

void CreateCharacter::Describe(engine::Schema<CreateCharacter>& s) {
    QM_FIELD(mPart);
}

bool CreateCharacter::SetCharacter(int idx, std::string_view costumeSet, Vec2 offsetPos,
                                   float scale) {
    const auto table = tables::CharacterTableManager::Instance().GetCharacterInfo(idx);
    if (!table) {
        for (const auto& part : mPart) part->SetActive(false);
        return false;
    }
    LayOutParts(mPart, *table, engine::Split(costumeSet, ','),
                {.origin = {RootShift(), -offsetPos.y}, .scale = scale});
    return true;
}

PartImages CreateCharacter::GetActiveParts() const {
    PartImages parts = mPart;
    // The part's own flag counts, so this also works while the figure itself is inactive.
    std::erase_if(parts, [](const auto& part) { return !part->IsActiveSelf(); });
    return parts;
}

// Undoes the anchoring of LayOutParts. At scale 2 and root shift 360, a part at x 300, 100 wide
// with pivot 0.5, is anchored at (300 + 50 - 360) * 2 = -20, and its left edge is -20 + 360 - 200
// * 0.5 = 240.
engine::Rect CreateCharacter::AreaOf(const engine::Image& part) const {
    const engine::Transform& rect = part.GetTransform();
    const Vec2 size = rect.SizeDelta() * rect.LocalScale();
    const Vec2 position = rect.AnchoredPosition();
    return {position.x + RootShift() - size.x * rect.Pivot().x, -position.y, size.x, size.y};
}

void CreateCharacter::ReleaseSprites() {
    // Hidden parts count too, since a layout that hides a part leaves its earlier sprite in place.
    for (const auto& part : mPart) part->SetSprite(nullptr);
}

float CreateCharacter::RootShift() const {
    return GetTransform().Size().x * GetTransform().Pivot().x;
}

void CreateCharacter::InstantiateMaterials() {
    const auto shared = mPart.empty() ? nullptr : mPart.front()->GetMaterial();
    mMaterial = shared ? shared->Clone() : engine::Material::FromShader("Ulvo/Screenshot 2");
    if (shared) mMaterial->RebindShader();
    RestoreMaterial();
}

void CreateCharacter::RestoreMaterial() {
    for (const auto& part : mPart) part->SetMaterial(mMaterial);
}

}  // namespace quillmere::classic
