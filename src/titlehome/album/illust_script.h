#pragma once

#include <string>

#include "core/scene/ui_layer.h"

namespace quillmere::engine {
class Image;
}

namespace quillmere::titlehome {

/// Puts the picture of that name from the title's bundles on an image of the album. One that is
/// missing shows nothing: an image without a sprite would draw a plain white plate.
void ShowAlbumPicture(engine::Image& image, const std::string& name);

/// The album's illustration viewer: shows one illustration over the whole screen, with the social
/// event button of the illustration, and leaves nothing behind once it is hidden.
class IllustScript final : public core::UILayer {
public:
    static void Describe(engine::Schema<IllustScript>& s);

    /// Shows a copy of `illust` under the viewer's content; `path` names its bundle, which is
    /// unloaded once the illustration is hidden.
    static engine::Ref<IllustScript> OpenIllust(const std::string& path,
                                                const engine::Ref<engine::Object>& illust,
                                                const std::string& name);

    void OnClick_Close();
    void RemoveIllust();
    void OnClick_Speed() {}

    int touchIndex() const { return mTouchIndex; }
    bool clickLock() const { return mClick_Lock; }
    engine::Ref<engine::Object> content() const { return mContent; }

private:
    void OnEnable() override;
    void OnDisable() override;
    /// A run of touches counts only within 0.3 s of each other.
    engine::Task<> ForgetTouches();

    engine::Ref<engine::Object> mContent;
    engine::Ref<engine::Object> mSnsEvent;
    int mTouchIndex = 0;
    bool mClick_Lock = false;
};

/// A thumbnail of the title's illustrations that marks one not yet looked at as new.
class PreIllustList final : public engine::Component {
public:
    static void Describe(engine::Schema<PreIllustList>& s);

    void IllustListSetting(const std::string& id, const std::string& obtained);

private:
    void OnDisable() override;

    engine::Ref<engine::Image> Image_illust;
    engine::Ref<engine::Object> mLock;
    engine::Ref<engine::Object> mRedot;
};

}  // namespace quillmere::titlehome
