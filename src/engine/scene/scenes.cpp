/*
 * Builds scenes from templates into object trees and destroys them again by name. Load and Unload
 * start tasks that wait for the next frame before they act. Entries in mLoaded stay after an
 * unload, but their roots then read as empty.
 */
#include "engine/scene/scenes.h"

#include "engine/scene/template_builder.h"
#include "engine/scene/world.h"

namespace quillmere::engine {

Scenes& Scenes::Current() {
    return World::Current().Get<Scenes>();
}

TaskHandle Scenes::Load(std::string name) {
    return Spawn(LoadNextFrame(std::move(name)));
}

TaskHandle Scenes::Unload(std::string name) {
    return Spawn(UnloadNextFrame(std::move(name)));
}

Ref<Object> Scenes::LoadNow(const std::string& name) {
    const std::string asset = "scenes/" + name;
    AssetSource* source = Assets::SourceOf(asset, kTemplateExtensions, nullptr);
    if (!source) throw std::runtime_error("there is no scene " + name);
    const Ref<Object> root =
        TemplateBuilder::BuildOnce(*source, *source->Locate(asset, kTemplateExtensions));
    root->SetName(name);
    // Dead entries go only just before a new one is added, so the list is never left empty after
    // the first load, which HasLoadedAny relies on.
    std::erase_if(mLoaded, [](const auto& scene) { return !scene.second; });
    mLoaded.emplace_back(name, root);
    root->SetParent(nullptr);
    onLoaded.Invoke(name);
    return root;
}

Ref<Object> Scenes::RootOf(std::string_view name) const {
    for (const auto& [loadedName, root] : mLoaded) {
        if (root && loadedName == name) return root;
    }
    return {};
}

Task<> Scenes::LoadNextFrame(std::string name) {
    co_await NextFrame();
    LoadNow(name);
}

Task<> Scenes::UnloadNextFrame(std::string name) {
    co_await NextFrame();
    const Ref<Object> root = RootOf(name);
    // A name without a live scene ends the task quietly, with no event.
    if (!root) co_return;
    root->DestroyImmediate();
    onUnloaded.Invoke(name);
}

}  // namespace quillmere::engine
