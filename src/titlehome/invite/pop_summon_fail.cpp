/*
 * Tells the player why a character cannot be invited yet, beside a figure of that character
 * dressed from the user's own slots. Two openers, one for each home, look up the rule by summoner
 * and invited id, activate the popup and then fill it. Filling sets the texts, chooses the buttons
 * and starts the figure's dressing task, which may go on after the call returns. A click on either
 * button closes the popup first and then runs the callback that the opener handed in.
 */
#include "titlehome/invite/pop_summon_fail.h"

#include "engine/base/format.h"
#include "engine/scene/schema.h"
#include "engine/scene/task.h"
#include "engine/scene/world.h"
#include "engine/text/text.h"
#include "records/content/character_data.h"
#include "records/content/title_data.h"
#include "records/user/user_data.h"
#include "session/closet_state.h"
#include "session/store.h"
#include "story/action/characters/data_character.h"
#include "story/classic/stage/character_graphic.h"
#include "titlehome/classic/dress_room_popups.h"
#include "titlehome/dressroom.h"
#include "titlehome/scene.h"

namespace quillmere::titlehome {

using namespace engine;
using classic::CharacterGraphic;
using records::CharacterInvateData;
using session::Store;

QM_COMPONENT(PreCharacterCreate);
QM_COMPONENT(PopSummonFail);
QM_POPUP(PopSummonFail, "Popup_SummonFail", "home/PopSummonFail", Panel::Home);

void Dressroom::OpenSummonFail(int invited) {
    if (!mScene) return;
    // Without its rule there is nothing to say.
    const auto rule = Store().GetSummonData(mScene->GetSummonerID(), invited);
    if (!rule) return;
    const auto popup = Provide<PopSummonFail>();
    // Shown first: the figure is dressed by a task of its own.
    popup->SetActive(true);
    // The reactive home gives the closet button no answer: it only closes the refusal.
    popup->Init(*rule, {}, Guard([this] { OpenSpecialStory(0); }));
}

// Unlike the opener above, this one passes the caller's answer on, so the closet button reports
// the invited id back. A pair without a rule opens nothing.
void DressRoomPopupManager::OpenSummonFail(int summonerId, int invited,
                                           std::function<void(int)> answer) {
    const auto rule = Store().GetSummonData(summonerId, invited);
    if (!rule) return;
    const auto popup = mPopups.Provide<PopSummonFail>(&GetObject());
    popup->SetActive(true);
    popup->Init(*rule, std::move(answer), Guard([this] { SetPopupSpecialStory(true); }));
}

// ---- The figure

void PreCharacterCreate::Describe(Schema<PreCharacterCreate>& s) {
    QM_FIELD(mCharacterGraphic);
    QM_FIELD(mCharacterLegacy);
}

// The callback runs once the dressing task has been started and does not wait for the dresses.
// With no current title, an old one or no template figure, nothing is cloned and the callback is
// not run.
void PreCharacterCreate::Init(int id, std::function<void()> callback) {
    const auto title = Store().currentTitleData();
    if (!title || title->isOld() || !mCharacterGraphic) return;
    // A repeated call replaces the figure, so the earlier copy goes before the hidden template is
    // cloned again.
    if (mCharCopy) mCharCopy->GetObject().Destroy();
    mCharacterGraphic->SetActive(false);
    const Ref<Object> copy = mCharacterGraphic->GetObject().Clone(&GetObject());
    copy->SetActive(true);
    mCharCopy = copy->GetComponent<CharacterGraphic>();
    StartTask(Dress(mCharCopy, id));
    if (callback) callback();
}

Task<> PreCharacterCreate::Dress(Ref<CharacterGraphic> copy, int id) {
    copy->Init(action::Data_Character::Instance().GetCharacterData(id), true);
    // Standing on the view's middle by the top of its head.
    if (copy->GetObject().ChildCount() > 0) {
        // The offset grows with the head's height: a head at 7.5 moves the child to y -750, so
        // tall and short figures line up by their heads.
        copy->GetObject().Child(0)->GetTransform().SetLocalPosition(
            Vec2(0, -100 * copy->headPositionOnSkeleton().y));
    }
    copy->SetAlpha(0);
    copy->Fade(1, 0.5f);
    // Stays empty when the user has no record of this character; the figure is then put together
    // without any listed dress.
    std::vector<std::shared_ptr<records::DressItemData>> dresses;
    if (const auto character = Store().userData()->GetUserTitleCharacterData(id)) {
        for (const std::int64_t tid : character->slots()) {
            dresses.push_back(Store().Closet().GetDressItemData(tid));
        }
    }
    // Shared with the callback on the next line: the task sleeps until PutDresses reports back, so
    // the looping animation starts on the finished figure.
    const Future<bool> repacked;
    copy->PutDresses(true, [repacked] { repacked.Set(true); }, dresses);
    co_await repacked;
    // During the wait OnDisable or a newer Init may have destroyed this copy, hence the test.
    if (copy) copy->SetAnimation(0, "action_1", true);
}

void PreCharacterCreate::OnDisable() {
    if (mCharCopy) mCharCopy->GetObject().Destroy();
    mCharCopy = nullptr;
}

// ---- The popup

void PopSummonFail::Describe(Schema<PopSummonFail>& s) {
    s.Base<UILayer>();
    QM_FIELD(Text_ment);
    QM_FIELD(Text_tip);
    QM_FIELD(Text_name);
    QM_FIELD(DressBtn);
    QM_FIELD(DateBtn);
    QM_FIELD(mBtn);
    QM_FIELD(mCharCreate);
    QM_FIELD(mFigureStage);
    QM_METHOD(OnClick_Closet);
    QM_METHOD(OnClick_Date);
}

void PopSummonFail::Init(const CharacterInvateData& rule, Answer answer,
                         std::function<void()> onDate) {
    mCallback = std::move(answer);
    mOnDate = std::move(onDate);
    mSummonId = rule.summon;
    if (Text_name) Text_name->SetText(Format("From.{0}", rule.summon_name));
    if (Text_tip) Text_tip->SetText(rule.summon_fail_tip);
    if (Text_ment) {
        const auto& lines = rule.summon_fail;
        // The index must stay below the size, so this relies on Range leaving out its upper bound:
        // three lines give 0, 1 or 2. An empty list is caught below before it is indexed.
        const int pick = World::Current().GetRandom().Range(0, static_cast<int>(lines.size()));
        Text_ment->SetText(lines.empty() ? std::string() : lines[pick]);
    }
    const auto title = Store().currentTitleData();
    // Must agree with the title test in PreCharacterCreate::Init, or an empty stage would show.
    if (mFigureStage) mFigureStage->SetActive(title && !title->isOld());
    if (mCharCreate) mCharCreate->Init(rule.summon);
    // 1 shows the closet button, 2 the date button and 3 both; any other value hides their common
    // parent as well.
    const int buttons = rule.invate_fail_btn_type;
    if (mBtn) mBtn->SetActive(buttons >= 1 && buttons <= 3);
    if (DressBtn) DressBtn->SetActive(buttons == 1 || buttons == 3);
    if (DateBtn) DateBtn->SetActive(buttons == 2 || buttons == 3);
}

void PopSummonFail::OnClick_Closet() {
    // Callback and id are copied out first, so nothing of the popup is read once it has closed.
    const Answer answer = mCallback;
    const int invited = mSummonId;
    OnClickBtClose();
    if (answer) answer(invited);
}

void PopSummonFail::OnClick_Date() {
    const auto onDate = mOnDate;
    OnClickBtClose();
    if (onDate) onDate();
}

}  // namespace quillmere::titlehome
