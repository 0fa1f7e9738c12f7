#include "ui/widgets/sprite_switches.h"

#include "core/debug.h"
#include "engine/base/regex.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "session/cache_data_manager.h"
#include "session/delivery/asset_manager.h"

namespace quillmere::ui {

using namespace engine;

namespace {

/// Quiet, since the built-in pictures are looked at next.
std::shared_ptr<Sprite> BundleSprite(const std::string& name) {
    return session::AssetManager::Instance().findObject<Sprite>(name);
}

std::string ObjectNameOf(const std::string& fileName) {
    static const Regex kNumbered("(^.+?[^_])_[0-9]+(?:_[0-9]+)?$");
    const auto match = kNumbered.Match(fileName);
    return match ? match->Group(1) : "";
}

}  // namespace

QM_COMPONENT(SpriteOnOffChange);

void SpriteOnOffChange::Describe(Schema<SpriteOnOffChange>& s) {
    QM_FIELD(isGlobal);
    QM_FIELD(isNativeSize);
    QM_FIELD(mOnImage);
    QM_FIELD(mOffImage);
    QM_METHOD(UpdateUI);
}

void SpriteOnOffChange::OnStart() {
    if (isGlobal) UpdateUI(session::CacheDataManager::Instance().isGlobal());
}

void SpriteOnOffChange::UpdateUI(bool flag) {
    const auto image = GetComponent<Image>();
    if (!image) return;
    image->SetSprite(flag ? mOnImage : mOffImage);
    if (isNativeSize) image->SetNativeSize();
}

bool SpriteOnOffChange::GetOnOff() const {
    const auto image = GetComponent<Image>();
    if (!image || !image->GetSprite() || !mOnImage) return true;
    return image->GetSprite()->Name() != mOnImage->Name();
}

QM_COMPONENT(UISpriteReplacer);

void UISpriteReplacer::Replace(const std::vector<std::string>& filenames) {
    std::map<std::string, Ref<Image>> images;
    for (const auto& image : GetComponentsInChildren<Image>(Inactive::Include)) {
        images[image->Name()] = image;
    }
    for (auto file = filenames.begin(); file != filenames.end(); ++file) {
        if (std::find(filenames.begin(), file, *file) != file) {
            Debug::LogError("UISpriteReplacer : 중복된 리소스명 (" + *file + ")");
        }
        const std::string objectName = ObjectNameOf(*file);
        const Ref<Image> image = images[objectName];
        if (!image) {
            Debug::LogError("UISpriteReplacer : 존재하지 않는 오브젝트명 (" + objectName + ")");
            continue;
        }
        auto sprite = BundleSprite(*file);
        if (!sprite) {
            sprite = Assets::Current().BuiltIn().Load<Sprite>(
                "title0/image_title0_ui/ui/Dressroom/" + *file);
        }
        if (!sprite) {
            Debug::LogError("UISpriteReplacer : 존재하지 않는 리소스명 (" + *file + ")");
            continue;
        }
        image->SetSprite(std::move(sprite));
        image->SetNativeSize();
    }
}

QM_COMPONENT(LoadSpriteBundleFile);

void LoadSpriteBundleFile::Describe(Schema<LoadSpriteBundleFile>& s) {
    QM_FIELD(fileName);
}

void LoadSpriteBundleFile::OnStart() {
    const auto image = GetComponent<Image>();
    if (!image) return;
    image->SetSprite(session::AssetManager::Instance().getObject<Sprite>(fileName));
    image->SetNativeSize();
}

}  // namespace quillmere::ui
