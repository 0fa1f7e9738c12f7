#pragma once

#include <memory>
#include <vector>

#include "core/scene/ui_layer.h"
#include "engine/base/event.h"

namespace quillmere::engine {
class Image;
class Sprite;
class Text;
}  // namespace quillmere::engine
namespace quillmere::records {
struct TitleData;
}
namespace quillmere::ui {
class ScrollRect_New;
class SpriteOnOffChange;
class UGUIScrollSnap;
}  // namespace quillmere::ui

namespace quillmere::lobby {

class PrePrologue;

/// The way into a title: its prologue pictures as pages, the last with the title's details, and the
/// start button. One popup serves every title; `BasePopupManager` prepares and opens it.
class PopPrologue final : public core::UILayer {
public:
    using FavoriteCallBack = engine::Event<>;

    static void Describe(engine::Schema<PopPrologue>& s);

    /// With `firstPage` it only shows the prologue again, without the start button. `recommend`:
    /// another title is still loaded. False, with a message on the screen, for a title that is not
    /// in the catalogue: a banner or notice may still link to one that has gone.
    bool SetSeqTitle(int seqTitle, bool firstPage, bool recommend);
    void PageChange(int page);
    void OnClick_Start();
    void OnClick(engine::Ref<engine::Object> button);

    /// The title's favourite flag was changed here. Visible posters listen.
    FavoriteCallBack mFavoriteCallBack;

private:
    void OnEnable() override;
    void OnDisable() override;

    engine::Task<> ShowPages();
    void LoadPicture(int page);
    void OfferStart(bool offered);
    void ToggleFavorite();
    void PushCheck();
    /// The notification of the title's next chapter, on or off.
    void TogglePush();

    int LastPage() const;
    engine::Ref<PrePrologue> Page(int page) const;
    engine::Ref<ui::UGUIScrollSnap> Snap() const;

    engine::Ref<ui::ScrollRect_New> mScrollRect;
    engine::Ref<engine::Object> mContent;
    engine::Ref<engine::Object> mBtnStart;
    engine::Ref<engine::Object> mPageNumber;
    engine::Ref<engine::Animation> mPopAni;
    engine::Ref<engine::Text> Text_Start;
    engine::Ref<engine::Image> Image_BtnStart;
    engine::Ref<ui::SpriteOnOffChange> mFavorite;
    engine::Ref<ui::SpriteOnOffChange> mPush;
    /// The start button's face while it cannot be pressed, and while it can.
    std::vector<std::shared_ptr<engine::Sprite>> sp_BtnStart;

    std::shared_ptr<records::TitleData> mTitle;
    int mSeqTitle = 0;
    bool mLastPage = true;
    /// The title is released.
    bool mOpen = true;
    bool mClick = true;
    bool mRecommend = false;
    /// Invisible under the busy indicator, until the first picture has arrived.
    bool mWaiting = false;
};

}  // namespace quillmere::lobby
