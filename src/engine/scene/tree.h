#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace quillmere::engine {

class Remap;

/// The world's bookkeeping of objects: the hidden roots, who is due a hook, and what is to be
/// destroyed. Private to engine/scene.
class Tree {
public:
    Tree();
    ~Tree();
    static Tree& Current();

    /// Parent of all that is in the world.
    Object& Stage() { return *mStage; }
    /// Parent of loaded templates and of whatever is still being put together. Never active.
    Object& Library() { return *mLibrary; }
    Object& NewObject(std::string name, Object& parent);
    Object& CopyToLibrary(const Object& original);

    void Enlist(Component& component);
    void RunStarts();
    void RunFixedUpdates() { RunTick(Component::kFixedTick, &Component::OnFixedUpdate); }
    void RunUpdates() { RunTick(Component::kUpdateTick, &Component::OnUpdate); }
    void RunLateUpdates() { RunTick(Component::kLateTick, &Component::OnLateUpdate); }
    void BroadcastPause(bool paused) { Broadcast(&Component::OnApplicationPause, paused); }
    void BroadcastFocus(bool focused) { Broadcast(&Component::OnApplicationFocus, focused); }
    void BroadcastQuit() { Broadcast(&Component::OnApplicationQuit); }

    void Doom(Object& object) { mDoomedObjects.emplace_back(object); }
    void Doom(Component& component) { mDoomedComponents.emplace_back(component); }
    void Bury(std::unique_ptr<Object> object) { mGraveyard.push_back(std::move(object)); }
    void RunDestruction();
    void DestroyEverything();

private:
    using Copies = std::vector<std::pair<const Component*, Component*>>;

    Object& CopyShape(const Object& original, Object& parent, Remap& remap, Copies& copies);
    void RunTick(Component::Tick tick, void (Component::*hook)());
    template <class... Args>
    void Broadcast(void (Component::*hook)(Args...), Args... args) {
        for (const Ref<Component>& component : mStage->GetComponentsInChildren<Component>()) {
            if (component && component->mRunning) Contain([&] { (*component.*hook)(args...); });
        }
    }

    int mLastId = 0;
    std::unique_ptr<Object> mStage;
    std::unique_ptr<Object> mLibrary;
    std::vector<Ref<Component>> mUnstarted;
    std::array<std::vector<Ref<Component>>, Component::kTickCount> mTicking;
    std::vector<Ref<Object>> mDoomedObjects;
    std::vector<Ref<Component>> mDoomedComponents;
    std::vector<std::unique_ptr<Object>> mGraveyard;
};

}  // namespace quillmere::engine
