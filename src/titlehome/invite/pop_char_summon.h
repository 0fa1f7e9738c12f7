#pragma once

#include <functional>

#include "core/scene/ui_layer.h"
#include "titlehome/invite/summon_rule.h"

namespace quillmere::engine {
class Button;
class Image;
class Text;
}  // namespace quillmere::engine

namespace quillmere::titlehome {

/// One character that the summoner may invite: how near the player is to its rule, and the button
/// that invites it or, once it stands on the stage, sends it back.
class PreCharSummon final : public engine::Component {
public:
    static void Describe(engine::Schema<PreCharSummon>& s);

    void SummonSetting(const records::CharacterInvateData& rule, int highestChapter,
                       int factorTotal, SummonCondition type, bool sent);

    engine::Ref<engine::Button> inviteButton() const;
    engine::Ref<engine::Button> sendButton() const;
    std::string progressText() const;

private:
    engine::Ref<engine::Text> Text_name;
    engine::Ref<engine::Text> Text_persent;
    engine::Ref<engine::Image> Image_Char;
    engine::Ref<engine::Object> Btn_Invite;
    engine::Ref<engine::Object> Btn_Send;
};

/// The characters that the current one may invite, in the order that the rules give.
class PopCharSummon final : public core::UILayer {
public:
    /// The invited id and whether its rule holds; -1 and false to send it back.
    using Answer = std::function<void(int invited, bool holds)>;

    static void Describe(engine::Schema<PopCharSummon>& s);

    void Init(int summonerId, Answer answer);
    void OnClick_Invite(int invited, bool holds);
    void OnClick_Send();

    /// The rows shown, in order.
    std::vector<engine::Ref<PreCharSummon>> rows() const;
    engine::Vec2 tipPosition() const;

private:
    void Reply(int invited, bool holds);
    /// The tip line stands lower under a list longer than one row of cards.
    void PlaceTip(int ruleCount);

    engine::Ref<engine::Object> mRow;
    engine::Ref<engine::Object> mContent;
    engine::Ref<engine::Object> mTip;
    engine::Ref<engine::Text> Text_Tip;
    engine::Ref<engine::Object> mList;
    engine::Ref<engine::Object> mSheet;

    Answer mCallBack;
    int mSummonerId = 0;
};

}  // namespace quillmere::titlehome
