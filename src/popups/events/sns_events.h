#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"
#include "records/record.h"

namespace quillmere::engine {
class Text;
}
namespace quillmere::records {
struct SnsEventData;
}

namespace quillmere::popups {

/// Whether the event has paid the player already.
bool IsSnsEventClaimed(const records::SnsEventData& event);
/// Hands the event's link, which must be a web page, to the system: for anything else, false, and
/// nothing is handed on.
bool OpenSnsLink(std::string_view link);
/// Opens the event's own link, as `OpenSnsLink` does.
bool OpenURL(const records::SnsEventData& event);
/// The event's hashtags, each "#" and its text; a hashtag without a text is left out. None when
/// the event has no hashtag.
std::optional<std::vector<std::string>> HashTags(const records::SnsEventData& event);
/// The hashtags, each followed by a blank.
std::optional<std::string> HashTagsTostring(const records::SnsEventData& event);
/// The name of the event's network, which its button's object name holds.
std::string_view SnsTypeName(const records::SnsEventData& event);

/// The button of one social event: it opens the event's page and asks for its reward.
class SnsEvent_ExcuteBtn final : public engine::Component {
public:
    static void Describe(engine::Schema<SnsEvent_ExcuteBtn>& s);

    void SetData(std::shared_ptr<records::SnsEventData> data);
    void ExcuteSnsEvent();

    engine::BoundEvent<> mEndEvent;

private:
    void EndOfClaim();

    engine::Ref<engine::Text> mEventName;
    engine::Ref<engine::Text> mEventReward;
    engine::Ref<engine::Text> TextGem;
    engine::Ref<engine::Object> mComp;
    std::shared_ptr<records::SnsEventData> mSnsEventData;
    bool rewardComp = false;
    /// A claim is on its way. A second tap meanwhile still opens the page but sends nothing: the
    /// server pays a follow once and a post once a day, so a second claim could only be refused,
    /// and its error would stand over the reward of the first.
    bool mSending = false;
};

/// The social events of one kind of content: a title's, the open illustration's, or the general.
class SnsEvent_Event final : public engine::Component {
public:
    static void Describe(engine::Schema<SnsEvent_Event>& s);

    void SetEvent();

private:
    void OnEnable() override { SetEvent(); }
    records::List<records::SnsEventData> AvailableSnsEvent();

    std::vector<engine::Ref<SnsEvent_ExcuteBtn>> mSnsEventBtns;
    engine::Ref<engine::Text> mTipText;
    engine::Ref<engine::Object> mTipTextBox;
    int mSnsEventContents = 2;
};

/// The general social events, listed whether or not they have paid.
class SnsEvent_Title final : public engine::Component {
public:
    static void Describe(engine::Schema<SnsEvent_Title>& s);

    void SetEvent();

private:
    void OnCreate() override { SetEvent(); }
    records::List<records::SnsEventData> AvailableSnsEvent();

    std::vector<engine::Ref<SnsEvent_ExcuteBtn>> mSnsEventBtns;
};

}  // namespace quillmere::popups
