#pragma once

#include <functional>
#include <vector>

#include "core/scene/popup_manager.h"
#include "core/scene/ui_layer.h"
#include "engine/base/composite_disposables.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Image;
class Text;
}  // namespace quillmere::engine

namespace quillmere::popups {
class PopupPurchaseDress;
}

namespace quillmere::titlehome {

class PopupProgress;

/// The popups that the classic home places over itself. Setting a property prepares its popup,
/// when it has something to prepare, and shows or hides it.
class DressRoomPopupManager final : public engine::Component {
public:
    static void Describe(engine::Schema<DressRoomPopupManager>& s);

    bool popupProgress() const;
    void SetPopupProgress(bool shown);
    bool popupTicketLack() const;
    void SetPopupTicketLack(bool shown);
    bool popupPurchaseDress() const { return Shown("Popup_PurchaseDress"); }
    void SetPopupPurchaseDress(bool shown);
    /// The costume purchase popup, made over the classic home on first use.
    engine::Ref<popups::PopupPurchaseDress> purchaseDress();
    bool popupResetScenario() const { return Shown("Popup_ResetScenario"); }
    void SetPopupResetScenario(bool shown);
    bool popupSpecialStory() const { return Shown("Popup_SpecialStory"); }
    void SetPopupSpecialStory(bool shown);
    bool popupSpecialStorySuggestion() const { return Shown("Popup_SpecialStorySuggestion"); }
    void SetPopupSpecialStorySuggestion(bool shown);
    bool popupAlbum() const { return Shown("Popup_Album"); }
    void ShowAlbum();
    /// The collection, as a panel over the home.
    void ShowCollection();
    bool popupSnsEvent() const { return Shown("PopupSnsEvent"); }
    void ShowSnsEvent();
    /// The invitation list of a summoner, and the popup that says why one cannot come yet
    /// (invite/pop_char_summon.cpp, invite/pop_summon_fail.cpp).
    void OpenSummon(int summonerId, std::function<void(int invited, bool holds)> answer);
    void OpenSummonFail(int summonerId, int invited, std::function<void(int invited)> answer);

private:
    /// Whether that popup has been made and is shown.
    bool Shown(std::string_view name) const;

    engine::Ref<PopupProgress> mPopupProgress;
    engine::Ref<engine::Object> mPopupTicketLack;
    core::PopupSlots mPopups;
};

/// Says that the player has no story ticket, and leads to the shop.
class PopTicketLack final : public core::UILayer {
public:
    static void Describe(engine::Schema<PopTicketLack>& s);

    void OnClick();

private:
    void OnStart() override;

    engine::Ref<engine::Image> Image_ticket;
};

/// The player's dress tickets: those of every title, and those of the current one.
class DressTicketScript final : public engine::Component {
public:
    enum class TicketType { Dress_All = 0, Dress_Title = 1 };

    static void Describe(engine::Schema<DressTicketScript>& s);

    void TicketUI(int count, TicketType type);
    void OnClick();

private:
    void OnStart() override;
    void OnDestroy() override { _inventoryDisposableTicket.Dispose(); }

    engine::Ref<engine::Object> mTicket_All;
    engine::Ref<engine::Object> mTicket_Title;
    engine::Ref<engine::Image> Image_Ticket_All;
    engine::Ref<engine::Image> Image_Ticket_Title;
    engine::Ref<engine::Image> Image_Ticket;
    engine::Ref<engine::Text> Text_Ticket_All;
    engine::Ref<engine::Text> Text_Ticket_Title;
    engine::Ref<engine::Object> mDressTicketTip;
    engine::CompositeDisposables _inventoryDisposableTicket;
};

/// The current title's small promotion banners, and the button that opens its package.
class SmallBanner final : public engine::Component {
public:
    static void Describe(engine::Schema<SmallBanner>& s);

private:
    void OnStart() override;

    engine::Ref<engine::Object> mContent;
    engine::Ref<engine::Object> mBtnPromotion;
};

}  // namespace quillmere::titlehome
