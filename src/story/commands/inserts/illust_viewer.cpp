/*
 * Clones an illustration template into the full-screen popup and records its name in the UI
 * control manager for as long as the popup is enabled. Open does the whole setup before the popup
 * is shown, and OnDisable takes the name away again.
 */
#include "story/commands/inserts/illust_viewer.h"

#include "core/scene/popup_manager.h"
#include "core/scene/ui_control_manager.h"
#include "engine/scene/schema.h"
#include "popups/base_popup_manager.h"
#include "session/delivery/asset_manager.h"
#include "story/commands/inserts/illust_obj.h"

namespace quillmere::commands {

using namespace engine;

QM_COMPONENT(IllustViewer);
QM_POPUP(IllustViewer, "Popup_IllustViewer", "story/IllustViewer", Panel::Full);

void IllustViewer::Describe(Schema<IllustViewer>& s) {
    QM_FIELD(mContent);
    QM_FIELD(mSnsEvent);
}

Ref<IllustObj> IllustViewer::Open(const std::string& name, std::optional<std::string> path) {
    const Ref<Object> original = session::AssetManager::Instance().getTemplate(name);
    if (!original) return nullptr;
    auto& popups = popups::BasePopupManager::Instance();
    const Ref<IllustViewer> viewer = popups.Provide<IllustViewer>();
    // Children left from an earlier opening go first, so that the new clone is the only picture in
    // the content.
    viewer->mContent->DestroyChildren();
    const Ref<IllustObj> illust = original->Clone(viewer->mContent)->GetComponent<IllustObj>();
    // A template without an IllustObj on its root still opens, but the caller gets null.
    if (illust) illust->Initialize(std::move(path));
    // Named before the viewer shows, so that its social events choose by it as they are enabled.
    core::UIControlManager::Instance().mCurrentIllustName = name;
    if (viewer->mSnsEvent) viewer->mSnsEvent->SetActive(true);
    popups.OpenPopup(viewer->GetObject());
    return illust;
}

void IllustViewer::OnDisable() {
    if (const auto manager = core::UIControlManager::Existing())
        manager->mCurrentIllustName.clear();
}

}  // namespace quillmere::commands
