#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/task.h"

namespace quillmere::engine {

/// A piece of behaviour on an object. A class that templates may name declares
/// `static void Describe(engine::Schema<Class>&)` and has `QM_COMPONENT(Class);` in its source.
class Component : public Tracked {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// Not yet available in the constructor.
    Object& GetObject() const { return *mObject; }
    Transform& GetTransform() const { return mObject->GetTransform(); }
    const std::string& Name() const { return mObject->Name(); }
    /// Shows or hides the whole object.
    void SetActive(bool active) const { mObject->SetActive(active); }
    bool IsActive() const { return mObject->IsActive(); }
    bool IsActiveSelf() const { return mObject->IsActiveSelf(); }

    bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return mEnabled && mObject->IsActive(); }

    template <class T>
    Ref<T> GetComponent() const {
        return mObject->GetComponent<T>();
    }
    template <class T>
    Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return mObject->GetComponentInChildren<T>(inactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return mObject->GetComponentsInChildren<T>(inactive);
    }
    template <class T>
    Ref<T> GetComponentInParent() const {
        return mObject->GetComponentInParent<T>();
    }

    /// Runs a task that ends when the object is hidden or destroyed. On a hidden object it is not
    /// started, with a warning.
    TaskHandle StartTask(TaskBody body);
    /// Runs a task that goes on while the object is hidden, and ends when it is destroyed.
    TaskHandle StartAsync(TaskBody body) { return Spawn(*this, std::move(body)); }
    /// Stops those of `StartTask`.
    void StopAllTasks();

    /// Removes this component alone, at the end of the frame.
    void DestroyComponent();

    /// None for a class without `QM_COMPONENT`.
    const ComponentType* Type() const;

    /// A clip has written declared fields directly.
    virtual void OnFieldsChanged() {}

protected:
    /// The object has become active for the first time; its fields are set.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first update.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Only for a component that had `OnCreate`.
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    // These three reach inactive objects too, and should only take note of the change.
    virtual void OnRectChanged() {}
    /// The object or one of its ancestors has another parent.
    virtual void OnParentChanged() {}
    /// A child was added, removed, reordered, shown or hidden.
    virtual void OnChildrenChanged() {}

private:
    friend class Object;
    friend class Transform;
    friend class Tree;
    enum Tick : std::uint8_t { kFixedTick, kUpdateTick, kLateTick, kTickCount };

    // Override these freely. Each default takes the component off that list for good, so an idle
    // component costs nothing; they are private so that no override calls them.
    virtual void OnFixedUpdate() { mIgnoredTicks |= 1 << kFixedTick; }
    virtual void OnUpdate() { mIgnoredTicks |= 1 << kUpdateTick; }
    virtual void OnLateUpdate() { mIgnoredTicks |= 1 << kLateTick; }

    /// Runs whichever of the created, enabled and disabled hooks are due.
    void Reconcile();
    void RunHook(void (Component::*hook)());
    void Finish();

    Object* mObject = nullptr;
    mutable const ComponentType* mType = nullptr;
    std::vector<TaskHandle> mTasks;
    bool mEnabled = true;
    bool mCreated = false;
    bool mRunning = false;
    bool mStarted = false;
    bool mFinished = false;
    std::uint8_t mIgnoredTicks = 0;
    std::uint8_t mListedTicks = 0;
};

/// Clones the object of `original` and returns the same component of the copy.
template <class T>
Ref<T> Clone(const Ref<T>& original, Ref<Object> parent = {}) {
    return original->GetObject().Clone(std::move(parent))->template GetComponent<T>();
}

}  // namespace quillmere::engine
