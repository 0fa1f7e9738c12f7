/*
 * Keeps objects under two roots, an active stage and an inactive library, and runs the hooks of
 * their components. Enlist puts a component on the lists that RunStarts and RunTick walk; these
 * hold Refs, which are checked before use because a component can vanish in between. Destruction
 * is deferred: Doom and Bury only collect, and RunDestruction does the work at the end of a frame.
 */
#include "engine/scene/tree.h"

#include "engine/scene/schema.h"
#include "engine/scene/task_scheduler.h"
#include "engine/scene/world.h"

namespace quillmere::engine {

Tree::Tree() : mStage(new Object("", 0)), mLibrary(new Object("", 0)) {
    mStage->mActive = true;
}

Tree::~Tree() = default;

Tree& Tree::Current() {
    return World::Current().Get<Tree>();
}

Object& Tree::NewObject(std::string name, Object& parent) {
    return parent.AddChild(std::unique_ptr<Object>(new Object(std::move(name), ++mLastId)));
}

Object& Tree::CopyToLibrary(const Object& original) {
    Remap remap;
    Copies copies;
    Object& root = CopyShape(original, *mLibrary, remap, copies);
    // Fields are copied in a second pass, once each copy exists and is in the map, so that a
    // reference to a sibling can be turned to the sibling's copy whatever their order.
    remap.Seal();
    for (const auto& [from, to] : copies) CopyFields(to->mType->fields, to, from, remap);
    return root;
}

Object& Tree::CopyShape(const Object& original, Object& parent, Remap& remap, Copies& copies) {
    Object& copy = NewObject(original.mName, parent);
    remap.Add(original, copy);
    copy.mActiveSelf = original.mActiveSelf;
    copy.mLayer = original.mLayer;
    copy.mTransform.CopyFrom(original.mTransform);
    copy.mComponents.reserve(original.mComponents.size());
    for (const auto& component : original.mComponents) {
        const ComponentType* type = component->Type();
        if (!type) {
            const Component& unknown = *component;
            LogError(TypeName(typeid(unknown)) + " is not cloned: it lacks QM_COMPONENT");
            continue;
        }
        Component& twin = *copy.mComponents.emplace_back(type->create());
        twin.mObject = &copy;
        twin.mType = type;
        twin.mEnabled = component->mEnabled;
        remap.Add(*component, twin);
        copies.emplace_back(component.get(), &twin);
    }
    for (const auto& child : original.mChildren) CopyShape(*child, copy, remap, copies);
    return copy;
}

void Tree::Enlist(Component& component) {
    if (!component.mStarted) mUnstarted.emplace_back(component);
    for (int tick = 0; tick < Component::kTickCount; ++tick) {
        // Ignored 0b001 and listed 0b010 make 0b011, so only tick 2 is added. The listed bit keeps
        // a component that is disabled and enabled again from being listed twice.
        if ((component.mIgnoredTicks | component.mListedTicks) & (1 << tick)) continue;
        component.mListedTicks |= 1 << tick;
        mTicking[tick].emplace_back(component);
    }
}

void Tree::RunStarts() {
    // By index, since a hook can enable more components.
    for (std::size_t i = 0; i < mUnstarted.size(); ++i) {
        Component* component = mUnstarted[i].Get();
        // A component enabled twice before its start is listed twice; mStarted drops the second
        // entry. One not running is forgotten here and must be enlisted again.
        if (!component || !component->mRunning || component->mStarted) continue;
        // Set before the hook, so that enabling itself again inside OnStart does not enlist it for
        // another start.
        component->mStarted = true;
        component->RunHook(&Component::OnStart);
    }
    mUnstarted.clear();
}

void Tree::RunTick(Component::Tick tick, void (Component::*hook)()) {
    auto& list = mTicking[tick];
    const int bit = 1 << tick;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* component = list[i].Get();
        if (component && component->mRunning && component->mStarted) component->RunHook(hook);
    }
    // Removal waits until the hooks are done, so the indexes above stay valid. Clearing the bit
    // lets Enlist add the component again later.
    std::erase_if(list, [bit](const Ref<Component>& component) {
        if (!component) return true;
        if (component->mRunning && !(component->mIgnoredTicks & bit)) return false;
        component->mListedTicks &= ~bit;
        return true;
    });
}

void Tree::RunDestruction() {
    while (!mDoomedObjects.empty() || !mDoomedComponents.empty()) {
        // The list is taken out first, because destroying an object can doom others, which then
        // land in a fresh list for the next round.
        for (const Ref<Object>& object : std::exchange(mDoomedObjects, {})) {
            if (object) object->DestroyImmediate();
        }
        for (const Ref<Component>& doomed : std::exchange(mDoomedComponents, {})) {
            Component* component = doomed.Get();
            if (!component) continue;
            component->SetEnabled(false);
            component->Finish();
            component->Expire();
            TaskScheduler::Current().StopOrphans();
            // Erasing comes last: the component must still exist while it finishes and its tasks
            // are stopped.
            std::erase_if(component->mObject->mComponents,
                          [component](const auto& owned) { return owned.get() == component; });
        }
    }
    while (!mGraveyard.empty()) {
        // These objects are freed at the end of each round; the loop repeats in case that buries
        // more.
        const auto buried = std::exchange(mGraveyard, {});
        // While the memory lasts: the locals of a task may touch its owner as they unwind.
        TaskScheduler::Current().StopOrphans();
    }
}

void Tree::DestroyEverything() {
    // The newest go first, so that screens end while the managers they talk to still exist.
    for (Object* root : {mStage.get(), mLibrary.get()}) {
        while (!root->mChildren.empty()) root->mChildren.back()->DestroyImmediate();
    }
    RunDestruction();
}

}  // namespace quillmere::engine
