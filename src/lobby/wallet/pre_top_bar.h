#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/composite_disposables.h"
#include "engine/base/enum_names.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Image;
class Text;
}  // namespace quillmere::engine

namespace quillmere::lobby {

/// The wallet at the top of the lobby and the title home: gems, the gift box, and the story tickets
/// with the time to the next free one. Its template is "lobby/TopBar".
class PreTopBar final : public engine::Component {
public:
    QM_NESTED_ENUM(Type, NONE, FREE, SETTING);
    QM_NESTED_ENUM(SceneType, NONE, MAIN, DRESS, SHOP);
    enum class TicketType { Story_All, Story_Title };

    static void Describe(engine::Schema<PreTopBar>& s);

    void OnClick(engine::Ref<engine::Object> button);
    void TicketUI(TicketType type);
    /// Redraws the countdown. When it has run out, the ticket is shown before the server says so.
    void TicketTimer();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override { mSubscriptions.Dispose(); }

    void WatchTickets();
    void ShowGiftCount(int count);
    void ShowTitleTickets();
    void ShowCommonTickets();

    std::vector<engine::Ref<engine::Image>> mBg;
    engine::Ref<engine::Text> Text_Gem;
    engine::Ref<engine::Image> Image_Gift;
    engine::Ref<engine::Image> Image_Free;
    engine::Ref<engine::Object> mGiftRedot;
    engine::Ref<engine::Object> mFreeRedot;
    engine::Ref<engine::Object> mFree;
    engine::Ref<engine::Object> mSetting;
    engine::Ref<engine::Object> mTicketAll;
    engine::Ref<engine::Object> mTicketTitle;
    engine::Ref<engine::Image> Image_TicketAll;
    engine::Ref<engine::Image> Image_TicketTitle;
    engine::Ref<engine::Text> Text_Ticket_All;
    engine::Ref<engine::Text> Text_Ticket_Title;
    engine::Ref<engine::Text> Text_TicketTime;
    Type mType = Type::FREE;
    /// Coloured icons, or white ones.
    bool mColor = false;
    bool mTicketUI = false;
    bool mBG = true;
    SceneType mSceneType = SceneType::NONE;

    engine::CompositeDisposables mSubscriptions;
    int mGiftCount = 0;
    int mStoryAllTicketCount = 0;
    int mStoryTitleTicketCount = 0;
    std::int64_t mChargeMaxCount = 0;
    int mChargeCount = 0;
    /// The server time at which the tickets are fully charged.
    std::int64_t mRemain_seconds = 0;
    /// The seconds that the charges after the next one take.
    std::int64_t mMinusCount = 0;
};

}  // namespace quillmere::lobby
