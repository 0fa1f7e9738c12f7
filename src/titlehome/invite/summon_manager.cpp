/*
 * Runs invitations on the classic home: it decides whether a character may join the current one,
 * remembers the choice and supplies the figures. SummonCheck sets the current character and brings
 * back its saved invitation, while OnClick opens the list whose answer arrives in CharSummon. From
 * there a choice leads to sending back, to the refusal popup, or to placing the figure and saving
 * it. Placing, redressing and animating are handed to mSummon, which receives this object; the
 * methods for finding, copying, dressing and greeting figures serve that work.
 */
#include "titlehome/invite/summon_manager.h"

#include "engine/base/format.h"
#include "engine/scene/schema.h"
#include "records/content/character_data.h"
#include "session/store.h"
#include "story/classic/stage/character_graphic.h"
#include "titlehome/classic/dress_room_manager.h"
#include "titlehome/classic/dress_room_popups.h"
#include "titlehome/invite/summon_rule.h"
#include "titlehome/speech/speech_control_manager.h"

namespace quillmere::titlehome {

using namespace engine;
using session::Store;

namespace {

// Stands for the send-back answer of the list, and equally for a saved value that means no
// invitation.
constexpr int kSendBack = -1;

}  // namespace

QM_COMPONENT(SummonManager);

void SummonManager::Describe(Schema<SummonManager>& s) {
    QM_FIELD(mOrgCharacter);
    QM_FIELD(mSummon_heart);
    QM_METHOD(OnClick);
}

// The dress room manager is looked up first because the popup manager comes from it. Each of the
// three may stay null, and the methods that use them test for that.
void SummonManager::OnCreate() {
    mDressRoomManager = GetComponent<DressRoomManager>();
    if (mDressRoomManager) mPopupManager = mDressRoomManager->GetPopupManager();
    mSpeechManager = GetObject().GetComponentInChildren<SpeechControlManager>(Inactive::Include);
}

// Without a dress room manager the shared empty map is returned, so the reference stays valid and
// loops over it do nothing.
const std::map<int, SummonManager::Figure>& SummonManager::Characters() const {
    static const std::map<int, Figure> kNone;
    return mDressRoomManager ? mDressRoomManager->GetCharacters() : kNone;
}

// ---- The control

void SummonManager::SummonCheck(int id) {
    // Set before anything else, since CharSummon looks up and saves the invitation under this id.
    mCharacterId = id;
    const int saved = SavedSummon(id);
    if (saved == kSendBack) return;
    // The rule is tested afresh on every check, because an invitation that held when it was saved
    // may no longer hold. One that still holds goes through CharSummon like a new choice and is
    // saved again.
    const auto rule = Store().GetSummonData(id, saved);
    // An invitation whose rule has gone is forgotten like one whose rule no longer holds.
    if (rule && SummonHolds(*rule)) return CharSummon(rule->summon, true);
    SummonSaveReset();
    SummonReset();
}

void SummonManager::OnClick() {
    if (!mPopupManager) return;
    mPopupManager->OpenSummon(
        mCharacterId, Guard([this](int invited, bool holds) { CharSummon(invited, holds); }));
}

// Takes the list's answer: -1 sends the guest back whatever the flag says, a rule that does not
// hold opens the refusal, and otherwise the guest is placed.
void SummonManager::CharSummon(int invited, bool holds) {
    if (invited == kSendBack) {
        SummonSaveReset();
        SummonAnimation(false);
        return;
    }
    if (!holds) {
        if (mPopupManager) {
            mPopupManager->OpenSummonFail(mCharacterId, invited,
                                          Guard([this](int id) { SummonFail_Closet(id); }));
        }
        return;
    }
    const auto rule = Store().GetSummonData(mCharacterId, invited);
    if (!rule) return;
    // Nothing is saved unless the figure was really placed; a failed placement leaves the earlier
    // saved invitation as it was.
    if (!CharSummonCheck(invited, rule->depth, rule->character_distance)) return;
    // Clearing comes first, as it covers the current character too and would wipe the new entry if
    // done after. It also leaves one saved invitation among the characters listed here.
    SummonSaveReset();
    SaveSummon(mCharacterId, invited);
}

// Goes through every listed character, not just the current one, even where its figure is null.
void SummonManager::SummonSaveReset() {
    for (const auto& [id, figure] : Characters()) ForgetSummon(id);
}

void SummonManager::SummonEnd() {
    SummonSaveReset();
    SummonAnimation(false);
}

void SummonManager::SummonFail_Closet(int id) {
    if (mDressRoomManager) mDressRoomManager->SummonFail_Closet(id);
}

// ---- The figure

bool SummonManager::CharSummonCheck(int invited, int depth, int distance) {
    return mSummon.Place(*this, invited, depth, distance);
}

void SummonManager::CharSummonDressChange() {
    mSummon.Redress(*this);
}

void SummonManager::SummonAnimation(bool start) {
    mSummon.Animate(*this, start);
}

void SummonManager::SummonReset() {
    mSummon.Reset(*this);
}

void SummonManager::SummonDestroy() {
    mSummon.Destroy(*this);
}

void SummonManager::CharPostionReset() {
    mSummon.ResetPositions(*this);
}

void SummonManager::SummonCloset(bool waitingRoom) {
    mSummon.Closet(*this, waitingRoom);
}

void SummonManager::SummonParticle() {
    if (!mSummon_heart) return;
    // Switching off first makes the next call a real activation, so the effect starts over even
    // when it is still showing from an earlier invitation.
    mSummon_heart->SetActive(false);
    mSummon_heart->SetActive(true);
}

Ref<Object> SummonManager::FigureObject(int id) const {
    const auto found = Characters().find(id);
    if (found == Characters().end() || !found->second) return nullptr;
    return &found->second->GetObject();
}

// Characters without a figure are left out, so the list can be shorter than the map and its
// positions say nothing about ids.
std::vector<Ref<Object>> SummonManager::FigureObjects() const {
    std::vector<Ref<Object>> objects;
    for (const auto& [id, figure] : Characters()) {
        if (figure) objects.emplace_back(&figure->GetObject());
    }
    return objects;
}

SummonManager::Figure SummonManager::CopyFigure(Object& summoner, int invited) {
    if (!mOrgCharacter) return nullptr;
    mOrgCharacter->SetActive(false);
    // Cloned beneath the summoner, so the guest moves and scales with it, and kept inactive here
    // while it is named, sized and dressed.
    const Ref<Object> copy = mOrgCharacter->GetObject().Clone(&summoner);
    copy->SetName(Format("Summon_{0}", invited));
    copy->SetActive(false);
    // As tall as its summoner's page, which the strip's layout sizes, so that both stand alike.
    copy->GetTransform().SetAnchors(Vec2(0), Vec2(1));
    // With the anchors at opposite corners, a size delta of zero makes the copy exactly as large
    // as its parent, and it follows when the parent is resized.
    copy->GetTransform().SetSizeDelta(Vec2(0));
    copy->GetTransform().SetLocalScale(Vec2(1));
    copy->GetTransform().SetLocalPosition(Vec2(0));
    const auto figure = copy->GetComponent<classic::CharacterGraphic>();
    if (!figure) return nullptr;
    figure->SetId(invited);
    DressFigure(*figure, invited);
    return figure;
}

// Dressing runs as a task of its own and may finish after this returns. A figure that is not a
// CharacterGraphic is left as it is.
void SummonManager::DressFigure(classic::CharacterBase& copy, int invited) {
    if (auto* skeleton = dynamic_cast<classic::CharacterGraphic*>(&copy)) {
        StartTask(DressAsEquipped(skeleton, invited));
    }
}

void SummonManager::Greet(int invited, Object& copy) {
    if (mSpeechManager) {
        mSpeechManager->SpeechSummon(invited,
                                     copy.GetComponentInChildren<PreCharSpeech>(Inactive::Include));
    }
}

// The current character's object is looked up at the time of the call and is null when it has no
// figure.
void SummonManager::SpeakAlone() {
    if (mSpeechManager) {
        mSpeechManager->SpeechSetting(FigureObject(mCharacterId), mCharacterId, 0,
                                      Enums::SpeechType::Single);
    }
}

void SummonManager::ForgetInvitedSpeech() {
    if (mSpeechManager) mSpeechManager->SummonDelete();
}

}  // namespace quillmere::titlehome
