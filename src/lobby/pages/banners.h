#pragma once

#include <string>

#include "engine/canvas/pointer_event.h"
#include "engine/scene/component.h"
#include "records/content/lobby_data.h"

namespace quillmere::engine {
class Image;
class RawImage;
class Text;
}  // namespace quillmere::engine
namespace quillmere::ui {
class UGUIScrollSnap;
}

namespace quillmere::lobby {

/// A picture that leads to a title, a notice, a web page, the shop or the events.
class PreBanner final : public engine::Component {
public:
    static void Describe(engine::Schema<PreBanner>& s);

    void BannerSetting(records::Ptr<records::BannerData::Banner> banner);
    void OnClick();

private:
    engine::Ref<engine::RawImage> Image_Banner;
    engine::Ref<engine::Image> Image_Bic_Banner;
    engine::Ref<engine::Text> Text_summary;

    records::Ptr<records::BannerData::Banner> mBannerData;
};

/// A row of banners. It hides itself when none of them runs now.
class PreSubGroupBanner final : public engine::Component {
public:
    static void Describe(engine::Schema<PreSubGroupBanner>& s);

    /// `groupName` is the text itself, not a localisation id.
    void BannerSetting(const records::List<records::BannerData::Banner>& banners,
                       const std::string& groupName);

private:
    engine::Ref<engine::Text> Text_Name;
    engine::Ref<engine::Object> mContent;
};

/// Turns the pages of a banner strip while it is shown and nobody drags it.
class TopBannerAutoScrolling final : public engine::Component,
                                     public engine::DragHandler,
                                     public engine::EndDragHandler {
public:
    static void Describe(engine::Schema<TopBannerAutoScrolling>& s);

    /// Starts the wait for the next turn anew.
    void ScrollStart();

    void OnDrag(engine::PointerEvent&) override { StopAllTasks(); }
    void OnEndDrag(engine::PointerEvent&) override { ScrollStart(); }

private:
    void OnEnable() override { ScrollStart(); }
    engine::Task<> TurnPages();

    engine::Ref<ui::UGUIScrollSnap> mUGUIScrollSnap;
};

}  // namespace quillmere::lobby
