#pragma once

#include <any>
#include <functional>
#include <map>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace quillmere::core {

class BCScene;
class UILayer;

/// Where a popup is made, and so which opener holds it.
enum class Panel {
    /// The shared popups that fill the screen.
    Full,
    /// The shared small boxes, which lie above those, inside the safe area.
    Safe,
    /// Above every other shared popup: the error box.
    Top,
    /// The popups that only the lobby has.
    Lobby,
    /// The popups placed over a title's home.
    Home,
};

/// A popup that is made from its template the first time that it is wanted.
struct PopupEntry {
    /// The name of the made object, by which journeys and tests find it.
    std::string_view name;
    std::string_view templatePath;
    Panel panel;
    /// The component that its opener fills.
    std::type_index type;
    /// Whether a template's root carries that component, and the component's name, which packing
    /// checks every popup's template by.
    bool (*carries)(const engine::Object& root) = nullptr;
    std::string_view component;
};

/// Every popup that registered itself, in no particular order.
const std::vector<PopupEntry>& PopupEntries();
/// The one popup of that component, or the one of that name. Throws when there is none, or when
/// the component has several and no name picks one.
const PopupEntry& FindPopupEntry(std::type_index type, std::string_view name = {});

namespace detail {
bool RegisterPopup(PopupEntry entry);
template <class P>
bool Carries(const engine::Object& root) {
    return static_cast<bool>(root.GetComponent<P>());
}
}  // namespace detail

/// The popups that one holder has made, each kept until it is destroyed.
class PopupSlots {
public:
    /// Makes it under `parent` on first use.
    engine::Ref<engine::Object> Provide(const PopupEntry& entry,
                                        const engine::Ref<engine::Object>& parent);
    template <class P>
    engine::Ref<P> Provide(const engine::Ref<engine::Object>& parent, std::string_view name = {}) {
        return Provide(FindPopupEntry(typeid(P), name), parent)->template GetComponent<P>();
    }
    /// The one made already, or none.
    engine::Ref<engine::Object> Made(std::string_view name) const;

private:
    std::map<std::string_view, engine::Ref<engine::Object>, std::less<>> mMade;
};

/// Base of the popup openers.
class PopupManager : public engine::Component {
public:
    QM_NESTED_ENUM(PopupRespond, CLOSE, YES, NO, RENTAL, POSSESSION);
    /// A popup's answer, with the object that it was opened with.
    using CALLBACK = std::function<void(PopupRespond respond, const std::any& obj)>;

    static void Describe(engine::Schema<PopupManager>& s);

    /// Opens `popupObj`, or a copy of it when it is destroyed on close, and returns what it opened.
    virtual engine::Ref<UILayer> OpenPopup(engine::Ref<engine::Object> popupObj,
                                           CALLBACK callback = {}, std::any data = {});
    engine::Ref<engine::Object> CreatePopupPrefab(engine::Ref<engine::Object> popupObj) const;

    /// The registered popup whose component is `P`, made on first use. A name picks one of
    /// several that share a component.
    template <class P>
    engine::Ref<P> Provide(std::string_view name = {}) {
        return Provide(FindPopupEntry(typeid(P), name))->template GetComponent<P>();
    }
    /// Throws when this opener holds no panel for it.
    engine::Ref<engine::Object> Provide(const PopupEntry& entry);
    engine::Ref<engine::Object> Made(std::string_view name) const { return mSlots.Made(name); }
    /// What holds the popups of `panel` here, or none when they belong to another opener.
    virtual engine::Ref<engine::Object> PanelFor(Panel panel) const { return {}; }

    /// Where copies go. Without one they go under this object.
    engine::Ref<engine::Object> parentPopupObj;
    engine::Ref<BCScene> currentScene;

private:
    PopupSlots mSlots;
};

using PopupRespond = PopupManager::PopupRespond;

}  // namespace quillmere::core

/// Registers a popup beside its class: `QM_POPUP(PopReward, "Popup_Reward", "popups/Reward",
/// Panel::Safe)`. Goes in the class's source file, inside its namespace.
#define QM_POPUP(Class, name, templatePath, panel) \
    QM_POPUP_AT(Class, name, templatePath, panel, __COUNTER__)
#define QM_POPUP_AT(Class, name, templatePath, panel, n) \
    QM_POPUP_AT_(Class, name, templatePath, panel, n)
#define QM_POPUP_AT_(Class, name, templatePath, panel, n)                 \
    [[maybe_unused]] static const bool kPopupRegistered##n =              \
        ::quillmere::core::detail::RegisterPopup(                         \
            {name, templatePath, ::quillmere::core::panel, typeid(Class), \
             &::quillmere::core::detail::Carries<Class>, #Class})
