// Trying on, putting on and taking off costumes in the reactive home.

#include "core/audio/audio_manager.h"
#include "core/debug.h"
#include "core/scene/bc_layer.h"
#include "engine/anim/skeleton/skeleton.h"
#include "engine/anim/skeleton/skeleton_holder.h"
#include "engine/base/enum_names.h"
#include "engine/base/format.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "net/network_manager.h"
#include "net/network_story.h"
#include "popups/base_popup_manager.h"
#include "popups/dress/popup_purchase_dress.h"
#include "records/content/dress_data.h"
#include "session/store.h"
#include "story/classic/stage/character.h"
#include "story/classic/stage/character_graphic.h"
#include "story/tables/characters/character_table_manager.h"
#include "titlehome/closet/closet_container.h"
#include "titlehome/closet/closet_framing.h"
#include "titlehome/closet/dressroom_closet.h"
#include "titlehome/dressroom.h"
#include "titlehome/scene.h"
#include "ui/text/text_translator.h"
#include "ui/text/toast.h"

namespace quillmere::titlehome {

using namespace engine;
using Enums::DressEquipType;
using net::NetworkManager;
using session::Store;
using tables::CharacterTableManager;

namespace {

// Each id appears once, in order of first appearance: items for characters 4, 7 and 4 give {4, 7}.
// EquipDresses depends on this to rebuild a figure only once, however many pieces of the entry it
// wears.
std::vector<int> CharactersOf(const records::DressRoomData& entry) {
    std::vector<int> ids;
    for (const auto& item : entry.items()) {
        if (std::ranges::find(ids, item->seq_character) == ids.end())
            ids.push_back(item->seq_character);
    }
    return ids;
}

/// Sets the sparkle of a costume put on over the figure that wears it: a sprite-part figure at
/// three tenths of its height above its middle, a skeleton at its middle bone. The figures stand
/// on a canvas of their own, so the point goes through the screen.
void PlaceWearEffect(Object& effect, const classic::CharacterBase& figure) {
    const Ref<Object> parent = effect.Parent();
    if (!parent) return;
    // Stays empty when the figure has no final image, no skeleton or no such bone; the effect then
    // keeps the position it had.
    std::optional<Vec2> screen;
    if (const auto* sprite = dynamic_cast<const classic::Character*>(&figure)) {
        if (const auto image = sprite->finalImage()) {
            const Transform& place = image->GetTransform();
            // The offset is added in the image's own space, before the change to the screen: for a
            // rect 1000 high whose centre lies at y 0, the point is at y 300.
            screen = LocalToScreen(image->GetObject())
                         .Point(place.GetRect().Center() + Vec2(0, 0.3F * place.Size().y));
        }
    } else if (const auto* skeleton = dynamic_cast<const classic::CharacterGraphic*>(&figure)) {
        const auto graphic = skeleton->skeleton();
        Skeleton* bones = graphic ? graphic->GetSkeleton() : nullptr;
        if (const auto middle = bones ? bones->BonePosition("point_middle") : std::nullopt) {
            screen = LocalToScreen(graphic->GetObject()).Point(*middle);
        }
    }
    // A local position counts from the parent, so the screen point is brought into the parent's
    // space and not into the effect's own.
    if (screen) effect.GetTransform().SetLocalPosition(ScreenToLocal(*parent, *screen));
}

// Null entries are dropped and the order is kept, so what EquipDresses lists last stays last for
// each character.
Scene::Dresses ForCharacter(const Scene::Dresses& dresses, int id) {
    Scene::Dresses own;
    for (const auto& dress : dresses) {
        if (dress && dress->seq_character == id) own.push_back(dress);
    }
    return own;
}

}  // namespace

// ---- The closet's state

void DressroomCloset::Describe(Schema<DressroomCloset>& s) {
    QM_FIELD(mMenuCloset);
    QM_FIELD(mClosetContainer);
    QM_FIELD(mBtnRemoveAllDresses);
    QM_FIELD(mUILayerEvent);
}

Subscription DressroomCloset::Subscribe(const Tracked& owner,
                                        std::function<void(const Entry&)> observer) const {
    if (!observer) return {};
    return mRecentDressRoomData.Subscribe(owner, std::move(observer));
}

// Takes away whatever condition the layer holds, including the one ResetMenuPanel puts there; the
// next ResetMenuPanel with an entry finds none and installs its own again.
void DressroomCloset::ClearEndLayerCondition() {
    if (mUILayerEvent) mUILayerEvent->onTryEndLayer = nullptr;
}

// Fills the panel from the entry last tried on. With no entry it returns before touching the
// panel, which then keeps its former texts, state and listener.
void DressroomCloset::ResetMenuPanel() {
    // A copy of the shared pointer, so the record stays alive through the whole method even if the
    // property is set anew meanwhile.
    const Entry entry = recentDressRoomData();
    if (!entry || !mMenuCloset) return;
    // Installed only where no condition stands, so one set elsewhere is not overwritten. This one
    // lets the layer end every time.
    if (mUILayerEvent && !mUILayerEvent->onTryEndLayer) {
        mUILayerEvent->onTryEndLayer = []() -> Task<bool> { co_return true; };
    }
    ClosetMenuPanel& panel = *mMenuCloset;
    panel.SetIsPurchasable(entry->isPurchasable());
    panel.SetDoSale(entry->sale > 0);
    panel.SetCostumeName(entry->productName());
    panel.SetRawPrice(entry->rawPrice());
    panel.SetFinalPrice(entry->finalPrice());
    panel.isFactor = true;
    const auto button = panel.btnPutDressControl();
    // The same button serves each entry in turn. Without this, a second reset would add a second
    // listener and one press would act for both entries.
    if (button) button->onClick.RemoveAllListeners();

    // Zero counts as a promotion and a negative id as none. An entry neither owned nor for sale
    // with promotionId 12 is promoted: its put button shows and opens package 12.
    const bool promoted = !entry->isOwn() && !entry->isPurchasable() && entry->promotionId >= 0;
    panel.ShowControls((entry->isOwn() && !entry->isEquipped()) || promoted, entry->isEquipped());
    // Equipped is tested before owned, so a costume already worn never gets the put-on text or
    // listener.
    if (entry->isEquipped()) {
        panel.SetIsEnabled(entry->isPurchasable());
    } else if (entry->isOwn()) {
        panel.isFactor = false;
        panel.SetPutText(ui::TextTranslator::Translate("{UI_DRESSROOM_DRESS_EQUIP}"));
        if (button) {
            button->onClick.Add(panel, [this] {
                // The handler is looked up at the press, not here, so it may be set or replaced
                // after the panel was filled. The lambda holds `this`, so the closet has to
                // outlive the listener.
                if (putDressHandler) putDressHandler(true, {});
            });
        }
        panel.SetIsEnabled(true);
    } else if (entry->isPurchasable() || entry->promotionId < 0) {
        // Entries neither worn nor owned arrive here. One for sale is enabled; one that is not for
        // sale and has no promotion is shown disabled. What is left for the last branch is exactly
        // the promoted case.
        panel.SetIsEnabled(entry->isPurchasable());
    } else {
        panel.SetPutText(ui::TextTranslator::Translate("{popup_gem_history_text_4}"));
        if (button) {
            // Copied out so that the listener holds a plain number and does not keep the entry
            // alive.
            const std::int64_t promotion = entry->promotionId;
            button->onClick.Add(panel, [promotion] {
                popups::BasePopupManager::Instance().OpenPackageOne(promotion, false);
            });
        }
        panel.SetIsEnabled(true);
    }
    panel.SetTipText(entry->tip);
}

// ---- Trying on

void Dressroom::OnPutDress(ClosetContainerItem& item) {
    const auto entry = item.dressRoomData();
    if (!entry || !mScene) return;
    auto& previews = mCloset.previewDresses();
    // A set replaces the whole outfit, so no earlier preview may survive it. Single costumes only
    // replace the slots they fill.
    if (entry->isSetDresses()) previews.clear();

    // Compares pointers, not contents: pressing the very entry that is on already takes it off
    // again.
    if (entry == mCloset.recentDressRoomData()) {
        mDataReset = true;
        StartTask(RoomDataReset());
        mScene->PutDressesWithItemReset(Store().currentTitleIsClassic(), *entry,
                                        entry->isSetDresses());
        for (const auto& dress : entry->items()) previews.erase(dress->slot_index);
        return;
    }
    // Calls off a reset still waiting in RoomDataReset. If costume A is pressed off and B pressed
    // within 0.05 seconds, the waiting task finds false and leaves B as the recent entry.
    mDataReset = false;
    mScene->PutDressesWithItem(*entry);
    mCloset.SetRecentDressRoomData(entry);
    if (const auto panel = mCloset.menuCloset()) {
        panel->OnFactorSetting(item.factorIcon(), item.factorValue());
    }
    // One preview per slot, the latest winning: with slots 1 and 2 filled, a costume for slot 2
    // replaces that one and leaves slot 1.
    for (const auto& dress : entry->items()) previews[dress->slot_index] = dress;
}

// Clears the recent entry a moment after a costume is pressed off. The flag is read after the
// wait, so a press in between can still change the result.
Task<> Dressroom::RoomDataReset() {
    co_await Seconds(0.05);
    if (mDataReset) mCloset.SetRecentDressRoomData(nullptr);
}

// Undoes what was only tried on and sends no equip request itself, unlike TakeEverythingOff.
// Without a current figure nothing changes, not even the recent entry.
void Dressroom::RemoveAllPrevewDresses() {
    const Scene::Figure figure = mScene ? mScene->currentCharacter() : nullptr;
    if (!figure) return;
    if (Store().currentTitleIsClassic()) {
        mScene->RemoveDressOfCurrentCharacter();
    } else {
        StartTask(mScene->ResetCharacter(figure->id()));
        mCloset.previewDresses().clear();
    }
    mCloset.SetRecentDressRoomData(nullptr);
}

// ---- Putting on

void Dressroom::PutDressesWithCurrentRoomData(bool on, const DressroomCloset::Effects&) {
    // A classic title has no taking off by this path: `on` is passed only to EquipDresses.
    StartTask(Store().currentTitleIsClassic() ? EquipClassicCostume() : EquipDresses(on));
}

// Asks the server first and changes figures and previews only after it agrees. A set takes two
// requests, one to strip the character and one to put the set on.
Task<> Dressroom::EquipDresses(bool on) {
    // Entry and figure are held in locals for the whole task, since the player may choose another
    // while an answer is awaited.
    const auto entry = mCloset.recentDressRoomData();
    const Scene::Figure figure = mScene->currentCharacter();
    if (!entry || !figure) co_return;
    const bool isSet = entry->isSetDresses();
    // Taking off is decided before the set is looked at, so a set comes off with TAKE_OFF and
    // needs no stripping first.
    const DressEquipType type = !on     ? DressEquipType::TAKE_OFF
                                : isSet ? DressEquipType::TAKE_ON_SET
                                        : DressEquipType::TAKE_ON;
    Debug::LogFormat("Dressroom : equip {0} set({1}) id({2})", EnumName(type), isSet, entry->id);
    auto& network = NetworkManager::Instance();
    const int title = Store().seqTitle;

    if (type == DressEquipType::TAKE_ON_SET) {
        const auto stripped = co_await network.UserEquipDress(title, DressEquipType::TAKE_ALL_OFF,
                                                              -1, -1, figure->id());
        // An abandoned request ends quietly; only a real failure goes on to the toast. The same
        // order of checks holds after each request here.
        if (stripped.IsAbandoned()) co_return;
        if (!stripped) co_return EquipFailed(*entry, on, stripped);
    }
    // Just one of the two ids is filled, the other being -1: a single costume 31 goes as (31, -1),
    // a set 31 as (-1, 31).
    const auto answer = co_await network.UserEquipDress(title, type, isSet ? -1 : entry->id,
                                                        isSet ? entry->id : -1, -1);
    if (answer.IsAbandoned()) co_return;
    if (!answer) {
        // A set strips the character first, so the server may no longer hold what was shown.
        if (type == DressEquipType::TAKE_ON_SET) co_await mScene->ResetCharacter(figure->id());
        co_return EquipFailed(*entry, on, answer);
    }

    auto& previews = mCloset.previewDresses();
    Scene::Dresses extra;
    // For a costume put on, the previews in other slots must survive the rebuild. With a hat in
    // slot 1 and a coat in slot 2, a new coat for slot 2 gives the hat and the new coat. A set
    // passes no extras.
    if (type != DressEquipType::TAKE_ON_SET) {
        for (const auto& dress : entry->items()) previews.erase(dress->slot_index);
        for (const auto& [slot, dress] : previews) extra.push_back(dress);
        for (const auto& dress : entry->items()) extra.push_back(dress);
    }
    // Only characters the entry dresses are rebuilt, one after another, each with its own share of
    // the extras.
    for (const int id : CharactersOf(*entry)) {
        co_await mScene->ResetCharacter(id, ForCharacter(extra, id));
    }
    AfterEquip(type != DressEquipType::TAKE_OFF && type != DressEquipType::TAKE_ALL_OFF);
}

// Leaves the recent entry and the previews alone, so the same costume is still chosen for another
// attempt.
void Dressroom::EquipFailed(const records::DressRoomData& entry, bool on,
                            const net::Outcome& outcome) {
    Debug::LogFormat("Dressroom : equip failed ({0})", EnumName(outcome.status));
    ui::Toast(Format(
        ui::TextTranslator::Translate(on ? "{closet_put_on_failed}" : "{closet_take_off_failed}"),
        entry.productName()));
}

// A classic costume is one skin key for the whole character, so the first item alone speaks for
// the entry. The request and the redraw both use the current figure's id, not the item's.
Task<> Dressroom::EquipClassicCostume() {
    const auto entry = mCloset.recentDressRoomData();
    const Scene::Figure figure = mScene->currentCharacter();
    if (!entry || !figure) co_return;
    const auto items = entry->items();
    if (items.empty()) co_return;
    const std::string key = items.front()->skin;
    const auto answer = co_await net::NetworkStory::Instance().CharacterServerTable(
        Enums::ActionType::EDIT,
        {.seqCharacter = std::to_string(figure->id()), .currentDress = key});
    if (answer.IsAbandoned()) co_return;
    if (!answer) {
        Debug::LogErrorFormat("Dressroom : 오류 - {0}", answer.Code());
        co_return ui::Toast(Format("Error : {0}", answer.Code()));
    }
    // Looked up by id again after the wait. A figure that is not a sprite-part character is not
    // redrawn here, yet AfterEquip still follows.
    if (auto* sprite =
            dynamic_cast<classic::Character*>(mScene->GetCharacter(figure->id()).Get())) {
        sprite->SetCharacter(
            figure->id(), CharacterTableManager::Instance().ItemKeyToCostumeInfo(key).value_or(""),
            Vec2(0), 1);
    }
    AfterEquip(true);
}

// Shared end of a successful change. The selection and the lists are brought up to date in either
// case; sound, speech and sparkle belong to putting on alone.
void Dressroom::AfterEquip(bool putOn) {
    mCloset.SetRecentDressRoomData(nullptr);
    if (const auto container = mCloset.closetContainer()) container->ResetCurrentContainers();
    if (!putOn) return;
    core::AudioManager::LocalAudioPlay(Enums::LocalSoundType::weartheclothes);
    CharSummonDress();
    if (!Store().currentTitleIsClassic() && mScene) mScene->ClosetSpeech();
    if (mPsWear) {
        // Placed before it is started, so the sparkle begins over the figure that now wears the
        // costume.
        if (const Scene::Figure figure = mScene ? mScene->currentCharacter() : nullptr)
            PlaceWearEffect(*mPsWear, *figure);
        // Switched off first so that a sparkle still active from the last costume is activated
        // afresh.
        mPsWear->SetActive(false);
        mPsWear->SetActive(true);
    }
}

// ---- Taking everything off

void Dressroom::OnRemoveAllDresses() {
    RemoveAllDresses();
}

void Dressroom::RemoveAllDresses() {
    StartTask(TakeEverythingOff());
}

// Both kinds of title leave their answer in `outcome`, so the checks and the clearing below are
// written once. The figure is stripped only on success, and the previews go only after that.
Task<> Dressroom::TakeEverythingOff() {
    const Scene::Figure figure = mScene ? mScene->currentCharacter() : nullptr;
    if (!figure) co_return;
    const int id = figure->id();
    net::Outcome outcome;
    if (Store().currentTitleIsClassic()) {
        const auto row = CharacterTableManager::Instance().GetCharacterInfo(id);
        // The server puts the character back into its first look, and so does the client's row.
        outcome = co_await net::NetworkStory::Instance().PurchaseItem(
            Enums::ItemType::DRESS, Enums::ActionType::EDIT, false, Format("Dress_{0}_0", id), {},
            row ? row->GetItemKey(0) : "-2");
        if (outcome) mScene->RemoveDressOfCurrentCharacter();
    } else {
        outcome = co_await NetworkManager::Instance().UserEquipDress(
            Store().seqTitle, DressEquipType::TAKE_ALL_OFF, -1, -1, id);
        if (outcome) co_await mScene->ResetCharacter(id);
    }
    if (outcome.IsAbandoned()) co_return;
    if (!outcome) {
        Debug::LogFormat("Dressroom : take all off failed ({0})", EnumName(outcome.status));
        co_return ui::Toast("{closet_take_all_off_failed}");
    }
    mCloset.previewDresses().clear();
    if (const auto container = mCloset.closetContainer()) container->ResetCurrentContainers();
    mCloset.SetRecentDressRoomData(nullptr);
    CharSummonDress();
}

// ---- Buying

void Dressroom::OpenPurchaseDress() {
    // The popup is given this entry, but its put-on callback works on whatever entry is recent
    // when it runs, so the choice has to last until the purchase is done.
    const auto entry = mCloset.recentDressRoomData();
    if (!entry) return;
    const auto popup = Provide<popups::PopupPurchaseDress>();
    popup->Init(entry, false);
    // Once bought, the entry is put on at once.
    popup->SetOnPutDress([this](bool on, const Closet::Effects& effects) {
        PutDressesWithCurrentRoomData(on, effects);
    });
    popup->GetObject().SetActive(true);
}

void Dressroom::ClearEndLayerCondition() {
    mCloset.ClearEndLayerCondition();
}

// ---- Opening and closing the closet

namespace {

/// The reactive home's figures hang this much lower beside the open closet.
constexpr ClosetDrop kFiguresDrop{.kneesUp = 443.0F, .whole = 769.0F};

// Finds the figures by their path under the stage. If an object on that path is renamed, nothing
// is found and the figures stay where they are, without an error.
void FrameFigures(const Scene& stage, bool closetOpen) {
    if (const Ref<Object> figures = stage.GetObject().Find("Cast/Swipe/PhotoCast/Figures")) {
        FrameBesideCloset(*figures, *figures, closetOpen, Store().currentTitleIsClassic(),
                          kFiguresDrop);
    }
}

}  // namespace

// CloseCloset reverses the layer, framing, side view and menu set here; a step added to one needs
// its counterpart in the other.
void Dressroom::OpenCloset() {
    if (const auto layer = mCloset.layer()) layer->GetObject().SetActive(true);
    if (mScene) FrameFigures(*mScene, true);
    ShowSideview("Closet");
    ShowMenu("None");
}

// The previews go first, so what was tried on but not put on does not stay on the figure in the
// home.
void Dressroom::CloseCloset() {
    RemoveAllPrevewDresses();
    if (const auto layer = mCloset.layer()) layer->GetObject().SetActive(false);
    if (mScene) FrameFigures(*mScene, false);
    ShowSideview("Common");
    ShowMenu("Common");
}

}  // namespace quillmere::titlehome
