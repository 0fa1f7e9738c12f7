#include "core/scene/popup_manager.h"

#include "core/scene/bc_scene.h"
#include "core/scene/ui_layer.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"

#include <fmt/format.h>
#include <stdexcept>

namespace quillmere::core {

using namespace engine;

namespace {

std::vector<PopupEntry>& Entries() {
    static std::vector<PopupEntry> entries;
    return entries;
}

}  // namespace

const std::vector<PopupEntry>& PopupEntries() {
    return Entries();
}

const PopupEntry& FindPopupEntry(std::type_index type, std::string_view name) {
    const PopupEntry* found = nullptr;
    for (const PopupEntry& entry : Entries()) {
        if (entry.type != type || (!name.empty() && entry.name != name)) continue;
        if (found)
            throw std::logic_error(
                fmt::format("name one of the popups {} and {}", found->name, entry.name));
        found = &entry;
    }
    if (!found)
        throw std::logic_error(fmt::format("no popup is registered as {}",
                                           name.empty() ? std::string_view(type.name()) : name));
    return *found;
}

bool detail::RegisterPopup(PopupEntry entry) {
    for (const PopupEntry& other : Entries()) {
        if (other.name == entry.name)
            throw std::logic_error(fmt::format("two popups are named {}", entry.name));
    }
    Entries().push_back(entry);
    return true;
}

Ref<Object> PopupSlots::Provide(const PopupEntry& entry, const Ref<Object>& parent) {
    Ref<Object>& popup = mMade[entry.name];
    if (!popup) {
        popup = Instantiate(entry.templatePath, parent);
        popup->SetName(std::string(entry.name));
    }
    return popup;
}

Ref<Object> PopupSlots::Made(std::string_view name) const {
    const auto made = mMade.find(name);
    return made == mMade.end() ? Ref<Object>() : made->second;
}

QM_COMPONENT(PopupManager);

void PopupManager::Describe(Schema<PopupManager>& s) {
    QM_FIELD(parentPopupObj);
}

Ref<Object> PopupManager::Provide(const PopupEntry& entry) {
    const Ref<Object> panel = PanelFor(entry.panel);
    if (!panel) {
        throw std::logic_error(
            fmt::format("{} holds no panel for the popup {}", GetObject().Name(), entry.name));
    }
    return mSlots.Provide(entry, panel);
}

Ref<UILayer> PopupManager::OpenPopup(Ref<Object> popupObj, CALLBACK callback, std::any data) {
    Ref<UILayer> popup = popupObj->GetComponent<UILayer>();
    // A loaded template can never be shown itself.
    if (popup->mDestroy || popupObj->IsTemplate()) {
        popup = CreatePopupPrefab(popupObj)->GetComponent<UILayer>();
        popup->mDestroy = true;
    }
    popup->SetBaseData(std::move(callback), std::move(data));

    if (!currentScene || !currentScene->IsActive()) {
        currentScene = BCSceneManager::Instance().TopScene();
        if (!currentScene) currentScene = FindComponent<BCScene>();
    }
    if (!currentScene) {
        popup->SetActive(true);
    } else if (popup->groupId != 0) {
        currentScene->AddWaitLayer(*popup);
    } else {
        currentScene->AddLayer(*popup);
    }
    popup->PopupBG();
    return popup;
}

Ref<Object> PopupManager::CreatePopupPrefab(Ref<Object> popupObj) const {
    const Ref<Object> copy = popupObj->Clone(parentPopupObj ? parentPopupObj : GetObject());
    copy->GetTransform().SetLocalScale(Vec2(1));
    copy->GetTransform().SetLocalPosition(Vec2(0));
    return copy;
}

}  // namespace quillmere::core
