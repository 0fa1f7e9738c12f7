/*
 * Lists the characters a summoner has rules for and returns the player's choice through one
 * callback. Init fills one row per rule, works out whether the rule holds and binds that result
 * into the row's button; a click goes through Reply, which calls the callback and then closes the
 * popup. The reactive home answers with its own CharSummon, while the classic manager passes on
 * the answer it was given. An answer is an invited id with its result, or kSendBack to send the
 * guest away.
 */
#include "titlehome/invite/pop_char_summon.h"

#include "engine/base/format.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout_element.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "records/content/character_data.h"
#include "records/content/title_data.h"
#include "session/delivery/asset_manager.h"
#include "session/store.h"
#include "titlehome/classic/dress_room_popups.h"
#include "titlehome/dressroom.h"
#include "titlehome/scene.h"

namespace quillmere::titlehome {

using namespace engine;
using records::CharacterInvateData;
using session::Store;

namespace {

// CharSummon tests for the same value under a constant of its own, so the two must change
// together.
constexpr int kSendBack = -1;
// PlaceTip knows two heights only: up to three rules use the upper one, and four or more use the
// lower.
constexpr int kRulesOnOneRow = 3;
constexpr float kTipBelowRow = -180;
constexpr float kTipBelowRows = -493;
constexpr float kTipGap = 12;

// Gives null for an unbound object as well as for one without a Button; Init tests for that before
// it adds a listener.
Ref<Button> ButtonOf(const Ref<Object>& object) {
    return object ? object->GetComponent<Button>() : nullptr;
}

}  // namespace

QM_COMPONENT(PreCharSummon);
QM_COMPONENT(PopCharSummon);
QM_POPUP(PopCharSummon, "Popup_CharSummon", "home/PopCharSummon", Panel::Home);

void Dressroom::OpenSummon() {
    if (!mScene) return;
    const auto popup = Provide<PopCharSummon>();
    popup->Init(mScene->GetSummonerID(),
                Guard([this](int invited, bool holds) { CharSummon(invited, holds); }));
    popup->SetActive(true);
}

void DressRoomPopupManager::OpenSummon(int summonerId, PopCharSummon::Answer answer) {
    const auto popup = mPopups.Provide<PopCharSummon>(&GetObject());
    popup->SetActive(true);
    popup->Init(summonerId, std::move(answer));
}

// ---- A row

void PreCharSummon::Describe(Schema<PreCharSummon>& s) {
    QM_FIELD(Text_name);
    QM_FIELD(Text_persent);
    QM_FIELD(Image_Char);
    QM_FIELD(Btn_Invite);
    QM_FIELD(Btn_Send);
}

void PreCharSummon::SummonSetting(const CharacterInvateData& rule, int highestChapter,
                                  int factorTotal, SummonCondition, bool sent) {
    if (Text_name) Text_name->SetText(rule.summon_name);
    const SummonProgress progress = ProgressOf(rule, highestChapter, factorTotal);
    if (Text_persent) {
        Text_persent->SetStyledText(Format("<color=#e578e5>{0}</color><color=#c7bec7>/{1}%</color>",
                                           progress.shown, progress.target));
    }
    if (Image_Char) {
        // A thumbnail that the bundle lacks leaves the silhouette beneath, also in a row that
        // showed another character before.
        Image_Char->ShowPicture(session::AssetManager::Instance().getObject<Sprite>(rule.thumnail),
                                NoPicture::None);
    }
    // The two buttons exclude each other: a row whose character is already invited offers only
    // sending back.
    if (Btn_Invite) Btn_Invite->SetActive(!sent);
    if (Btn_Send) Btn_Send->SetActive(sent);
}

Ref<Button> PreCharSummon::inviteButton() const {
    return ButtonOf(Btn_Invite);
}

Ref<Button> PreCharSummon::sendButton() const {
    return ButtonOf(Btn_Send);
}

std::string PreCharSummon::progressText() const {
    return Text_persent ? Text_persent->GetText() : "";
}

// ---- The list

void PopCharSummon::Describe(Schema<PopCharSummon>& s) {
    s.Base<UILayer>();
    QM_FIELD(mRow);
    QM_FIELD(mContent);
    QM_FIELD(mTip);
    QM_FIELD(Text_Tip);
    QM_FIELD(mList);
    QM_FIELD(mSheet);
}

std::vector<Ref<PreCharSummon>> PopCharSummon::rows() const {
    std::vector<Ref<PreCharSummon>> shown;
    if (!mContent) return shown;
    for (int i = 0; i < mContent->ChildCount(); ++i) {
        const Ref<Object> child = mContent->Child(i);
        // Init hides rows instead of removing them, so the inactive children are spares and do not
        // count as shown.
        if (!child->IsActiveSelf()) continue;
        if (const auto row = child->GetComponent<PreCharSummon>()) shown.push_back(row);
    }
    return shown;
}

// May be called again on the same popup: the callback is replaced and the rows are reused.
void PopCharSummon::Init(int summonerId, Answer answer) {
    mCallBack = std::move(answer);
    mSummonerId = summonerId;
    if (!mContent || !mRow) return;
    mRow->SetActive(false);
    // Rows are hidden first and shown again as needed. Going from five rules to two leaves three
    // spare rows hidden.
    for (int i = 0; i < mContent->ChildCount(); ++i) mContent->Child(i)->SetActive(false);

    const auto& store = Store();
    const auto title = store.currentTitleData();
    // Without a title the rules are judged as if no chapter had been played.
    const int highest = title ? title->playMaxChapter : 0;
    const int saved = SavedSummon(summonerId);
    const auto rules = store.GetSummonDataList(summonerId);
    for (int i = 0; i < std::ssize(rules); ++i) {
        const CharacterInvateData& rule = *rules[i];
        // Rows are reused by position: with two children and four rules, the first two are
        // refilled and the others cloned.
        const Ref<Object> object =
            i < mContent->ChildCount() ? mContent->Child(i) : mRow->Clone(mContent);
        // The template was hidden above, so a clone must be turned on just like a reused row.
        object->SetActive(true);
        object->SetName(Format("Row_{0}", rule.summon));
        const auto row = object->GetComponent<PreCharSummon>();
        const int factors = SummonFactorTotal(rule);
        const bool holds = SummonHolds(rule, highest, factors);
        row->SummonSetting(rule, highest, factors, ConditionOf(rule), saved == rule.summon);
        // The listener keeps copies of the id and the result, so it does not depend on the list of
        // rules, which ends with this call.
        const int invited = rule.summon;
        if (const auto invite = row->inviteButton()) {
            // A reused row still has the listener of an earlier Init, which would answer for the
            // character it showed then.
            invite->onClick.RemoveAllListeners();
            // The result is that of the moment the list was filled; a click does not test the rule
            // again. A rule that fails can still be clicked, and CharSummon then opens the failure
            // popup.
            invite->onClick.Add(*this, [this, invited, holds] { OnClick_Invite(invited, holds); });
        }
        if (const auto send = row->sendButton()) {
            send->onClick.RemoveAllListeners();
            send->onClick.Add(*this, [this] { OnClick_Send(); });
        }
    }
    const std::string tip =
        title ? store.GetLocalizationData(title->localization_invite_tip) : std::string();
    if (Text_Tip) Text_Tip->SetText(tip);
    // Must come before PlaceTip, which reads whether the tip is active to size the sheet.
    if (mTip) mTip->SetActive(!tip.empty());
    PlaceTip(static_cast<int>(rules.size()));
}

// Three rules put the tip at -180 and make the list 168 high; four put it at -493 and make the
// list 481 high.
void PopCharSummon::PlaceTip(int ruleCount) {
    if (!mTip) return;
    const float y = ruleCount > kRulesOnOneRow ? kTipBelowRows : kTipBelowRow;
    mTip->GetTransform().SetLocalPosition(Vec2(0, y));
    // The list ends a gap above the tip, and the sheet below it.
    if (mList) {
        const Vec2 size = mList->GetTransform().SizeDelta();
        mList->GetTransform().SetSizeDelta(Vec2(size.x, -y - kTipGap));
    }
    if (const auto sheet = mSheet ? mSheet->GetComponent<LayoutElement>() : nullptr) {
        // With a tip 60 high below one row, the sheet is 180 + 60 = 240. Without a tip the gap is
        // taken off instead, giving 168, so the sheet ends where the list does.
        const float tip = mTip->IsActiveSelf() ? mTip->GetTransform().SizeDelta().y : -kTipGap;
        sheet->SetPreferredHeight(-y + tip);
    }
}

Vec2 PopCharSummon::tipPosition() const {
    return mTip ? mTip->GetTransform().LocalPosition() : Vec2(0);
}

void PopCharSummon::OnClick_Invite(int invited, bool holds) {
    Reply(invited, holds);
}

void PopCharSummon::OnClick_Send() {
    // The false does not mean a failed rule here: CharSummon tests the id first and ends the
    // invitation before it looks at the result.
    Reply(kSendBack, false);
}

void PopCharSummon::Reply(int invited, bool holds) {
    // Kept, so that an answer that reopens the list does not lose the one under way.
    const Answer answer = mCallBack;
    // The answer runs while the popup is still open, and the popup closes even when no answer was
    // given.
    if (answer) answer(invited, holds);
    OnClickBtClose();
}

}  // namespace quillmere::titlehome
