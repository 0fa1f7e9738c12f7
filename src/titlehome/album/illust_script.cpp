/*
 * Shows album illustrations, as thumbnails that are locked or open and in a viewer popup that
 * displays a clone of one illustration. OpenIllust fills the viewer before opening it, and closing
 * or hiding it destroys the clone again. Hiding also resets the time scale, which the viewer
 * shares with other code.
 */
#include "titlehome/album/illust_script.h"

#include "core/debug.h"
#include "core/scene/time_scale_manager.h"
#include "core/scene/ui_control_manager.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "popups/base_popup_manager.h"
#include "session/delivery/asset_manager.h"
#include "session/older/server_data_manager.h"
#include "session/store.h"
#include "story/commands/inserts/illust_obj.h"

namespace quillmere::titlehome {

using namespace engine;

namespace {

constexpr double kTouchWindow = 0.3;

}  // namespace

void ShowAlbumPicture(Image& image, const std::string& name) {
    auto sprite = session::AssetManager::Instance().getObject<Sprite>(name);
    // Tested before the next line moves the sprite out and leaves this pointer null.
    image.SetEnabled(sprite != nullptr);
    image.SetSprite(std::move(sprite));
}

QM_COMPONENT(IllustScript);
QM_POPUP(IllustScript, "Popup_AlbumIllust", "home/IllustViewer", Panel::Full);
QM_COMPONENT(PreIllustList);

void IllustScript::Describe(Schema<IllustScript>& s) {
    s.Base<UILayer>();
    QM_FIELD(mContent);
    QM_FIELD(mSnsEvent);
    QM_METHOD(OnClick_Close);
    QM_METHOD(OnClick_Speed);
}

Ref<IllustScript> IllustScript::OpenIllust(const std::string& path, const Ref<Object>& illust,
                                           const std::string& name) {
    // Returns before the viewer is touched, so one that is already open keeps its picture.
    if (!illust) {
        Debug::LogWarning("IllustScript : the bundles hold no illustration " + name);
        return nullptr;
    }
    auto& popups = popups::BasePopupManager::Instance();
    const Ref<IllustScript> viewer = popups.Provide<IllustScript>();
    // Clears what an earlier call left, so that two illustrations never lie on top of each other.
    viewer->RemoveIllust();
    const Ref<Object> shown = illust->Clone(viewer->mContent);
    shown->SetName(name);
    shown->SetActive(true);
    if (const auto picture = shown->GetComponent<commands::IllustObj>()) picture->Initialize(path);
    popups.OpenPopup(viewer->GetObject());
    return viewer;
}

void IllustScript::OnEnable() {
    UILayer::OnEnable();
    if (mSnsEvent) mSnsEvent->SetActive(true);
    StartTask(ForgetTouches());
}

Task<> IllustScript::ForgetTouches() {
    for (;;) {
        co_await Seconds(kTouchWindow);
        mTouchIndex = 0;
    }
}

void IllustScript::OnDisable() {
    core::TimeScaleManager::Instance().ResetTimeScale();
    mTouchIndex = 0;
    mClick_Lock = false;
    RemoveIllust();
    UILayer::OnDisable();
}

// Also runs when nothing is shown, as when OnDisable follows OnClick_Close.
void IllustScript::RemoveIllust() {
    if (mContent) mContent->DestroyChildren();
}

void IllustScript::OnClick_Close() {
    // Takes back the name that Preillust::Show sets before it loads the bundle.
    core::UIControlManager::Instance().mCurrentIllustName.clear();
    Debug::Log("##Set Illust : empty");
    RemoveIllust();
    OnClickBtClose();
}

void PreIllustList::Describe(Schema<PreIllustList>& s) {
    QM_FIELD(Image_illust);
    QM_FIELD(mLock);
    QM_FIELD(mRedot);
}

// Only the exact "Y" counts as obtained. The id "a1" shows the sprite "a1_mp", and the new mark is
// looked up only for an obtained illustration. The thumbnail's own object is not activated here,
// so after OnDisable the caller has to do that.
void PreIllustList::IllustListSetting(const std::string& id, const std::string& obtained) {
    const bool open = obtained == "Y";
    if (mLock) mLock->SetActive(!open);
    if (Image_illust) {
        Image_illust->GetObject().SetActive(open);
        if (open) ShowAlbumPicture(*Image_illust, id + "_mp");
    }
    if (mRedot) {
        mRedot->SetActive(open && session::ServerDataManager::Instance().GetIllustRedot(
                                      session::Store().seqTitle, id));
    }
}

// Goes back to the locked look and drops the sprite, so a reused thumbnail does not start with the
// picture it had before.
void PreIllustList::OnDisable() {
    if (Image_illust) {
        Image_illust->SetSprite(nullptr);
        Image_illust->GetObject().SetActive(false);
    }
    if (mLock) mLock->SetActive(true);
    if (mRedot) mRedot->SetActive(false);
    GetObject().SetActive(false);
}

}  // namespace quillmere::titlehome
