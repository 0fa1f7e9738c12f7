/*
 * Suggests the title's side stories through a character who stands in a popup and speaks a line.
 * Either home provides the popup, shows it and starts Init on it. Init shows the figure for the
 * title's kind, waits until that figure is drawn and then writes the line, with character and line
 * both taken from the popup settings in the store. OpenSideStories closes the popup and passes on
 * to the story list of the home that holds it.
 */
#include "titlehome/suggestion/popup_special_story_suggestion.h"

#include <algorithm>

#include "engine/anim/skeleton/skeleton_data.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "records/content/character_data.h"
#include "records/content/title_data.h"
#include "records/user/user_data.h"
#include "session/store.h"
#include "story/action/characters/data_character.h"
#include "story/classic/stage/character.h"
#include "story/classic/stage/character_graphic.h"
#include "story/tables/characters/character_table_manager.h"
#include "titlehome/classic/dress_room_popups.h"
#include "titlehome/dressroom.h"

namespace quillmere::titlehome {

using namespace engine;
using session::Store;

namespace {

constexpr const char* kIdleMotion = "action_1";
/// The head of a skeleton is this many pixels a unit above its feet.
constexpr float kPixelsPerUnit = 100;

// Labels may be unset: they read as empty, and Write drops its text.
std::string TextOf(const Ref<Text>& label) {
    return label ? label->GetText() : std::string();
}

void Write(const Ref<Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

QM_COMPONENT(PopupSpecialStorySuggestion);
QM_POPUP(PopupSpecialStorySuggestion, "Popup_SpecialStorySuggestion",
         "home/PopupSpecialStorySuggestion", Panel::Home);

void Dressroom::OpenSpecialStorySuggestion() {
    const auto popup = Provide<PopupSpecialStorySuggestion>();
    // Shown at once: the figure appears when it is drawn.
    popup->SetActive(true);
    popup->StartTask(popup->Init());
}

void DressRoomPopupManager::SetPopupSpecialStorySuggestion(bool shown) {
    const auto popup = mPopups.Provide<PopupSpecialStorySuggestion>(&GetObject());
    popup->SetActive(shown);
    if (shown) popup->StartTask(popup->Init());
}

// True once a single story of the current title is on display, has a price above 0 and isn't
// obtained; the settings must ask for the popup as well.
bool PopupSpecialStorySuggestion::Suggests() {
    const auto settings = Store().OpenPopupInfo();
    if (!settings || settings->special_story_popup != 1) return false;
    const auto user = Store().userData();
    return std::ranges::any_of(Store().GetAllScenarioSubData(), [&](const auto& entry) {
        const auto& story = entry.second;
        if (!story || story->seqTitle != Store().seqTitle || !story->displayOnOff() ||
            story->rawPrice() <= 0)
            return false;
        // A story without a user record counts as not obtained, so it is still suggested.
        const auto state = user ? user->GetUserScenarioSubData(story->seq_chapter) : nullptr;
        return !(state && state->isObtain);
    });
}

void PopupSpecialStorySuggestion::Describe(Schema<PopupSpecialStorySuggestion>& s) {
    s.Base<UILayer>();
    QM_FIELD(mCharacterLegacy);
    QM_FIELD(mCharacterGraphic);
    QM_FIELD(mCharacterPanel);
    QM_FIELD(mTitle);
    QM_FIELD(mScript);
    QM_FIELD(mDescription);
    QM_METHOD(OpenSideStories);
}

// Chooses by the same test as Init, so it returns the figure that Init shows.
Ref<classic::CharacterBase> PopupSpecialStorySuggestion::character() const {
    if (Store().currentTitleIsClassic()) return mCharacterLegacy;
    return mCharacterGraphic;
}

std::string PopupSpecialStorySuggestion::title() const {
    return TextOf(mTitle);
}

void PopupSpecialStorySuggestion::SetTitle(const std::string& text) {
    Write(mTitle, text);
}

std::string PopupSpecialStorySuggestion::script() const {
    return TextOf(mScript);
}

void PopupSpecialStorySuggestion::SetScript(const std::string& text) {
    Write(mScript, text);
}

std::string PopupSpecialStorySuggestion::description() const {
    return TextOf(mDescription);
}

void PopupSpecialStorySuggestion::SetDescription(const std::string& text) {
    Write(mDescription, text);
}

// The callback runs last, after the figure is drawn and the line written; without settings the
// popup is left as it is and the callback isn't called.
Task<> PopupSpecialStorySuggestion::Init(Callback callback) {
    const auto settings = Store().OpenPopupInfo();
    if (!settings) co_return;
    // Only the figure of this kind of title is drawn; the other stays hidden.
    const bool classic = Store().currentTitleIsClassic();
    if (mCharacterLegacy) mCharacterLegacy->GetObject().SetActive(classic);
    if (mCharacterGraphic) mCharacterGraphic->GetObject().SetActive(!classic);
    if (classic) {
        co_await SetCharacterLegacy(settings->seq_character);
    } else {
        co_await SetCharacterGraphic(settings->seq_character);
    }
    const std::string& comment = settings->localization_comment;
    // Without a comment the script is cleared, so no line from an earlier opening remains.
    SetScript(comment.empty() ? std::string() : Store().GetLocalizationData(comment));
    if (callback) callback();
}

Task<> PopupSpecialStorySuggestion::SetCharacterGraphic(int characterId,
                                                        std::optional<Dresses> items,
                                                        Callback callback) {
    if (!mCharacterGraphic) co_return;
    mCharacterGraphic->Init(action::Data_Character::Instance().GetCharacterData(characterId), true);
    // The head meets the popup's anchor.
    Object& figure = mCharacterGraphic->GetObject();
    if (figure.ChildCount() > 0) {
        // With the head 1.6 units above the feet, the first child goes to y -160, which brings the
        // head to the figure's origin.
        const float top = mCharacterGraphic->headPositionOnSkeleton().y;
        figure.Child(0)->GetTransform().SetLocalPosition(Vec2(0, -kPixelsPerUnit * top));
    }
    // The lambda's copy shares its state with this one, so setting it there ends the wait below.
    const Future<bool> repacked;
    mCharacterGraphic->PutDresses(
        true, [repacked] { repacked.Set(true); }, items.value_or(Dresses{}));
    co_await repacked;
    // Read after the wait, when the dresses are on; a skeleton without the idle motion gets no
    // animation here.
    const auto data = mCharacterGraphic->skeletonDataAsset();
    if (data && data->FindAnimation(kIdleMotion)) {
        mCharacterGraphic->SetAnimation(0, kIdleMotion, true);
    }
    if (callback) callback();
}

Task<> PopupSpecialStorySuggestion::SetCharacterLegacy(int characterId, std::optional<std::string>,
                                                       Callback callback) {
    if (!mCharacterLegacy) co_return;
    const std::string parts =
        tables::CharacterTableManager::Instance().GetCostumeInfo(characterId, "-2");
    // Whatever bool the drawing callback gets, it ends the wait, and the popup goes on to its
    // text.
    const Future<bool> drawn;
    mCharacterLegacy->NewCharacter(characterId, parts, Vec2(0), 1, true,
                                   [drawn](bool) { drawn.Set(true); });
    co_await drawn;
    if (callback) callback();
}

void PopupSpecialStorySuggestion::OpenSideStories() {
    OnClickBtClose();
    // The Dressroom is looked for first, then the classic home's manager; under neither the popup
    // only closes.
    if (const auto home = GetComponentInParent<Dressroom>()) {
        home->OpenSpecialStory(0);
    } else if (const auto popups = GetComponentInParent<DressRoomPopupManager>()) {
        popups->SetPopupSpecialStory(true);
    }
}

}  // namespace quillmere::titlehome
