#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/fwd.h"
#include "engine/scene/transform.h"

namespace quillmere::engine {

/// Whether a search also looks at inactive objects.
enum class Inactive { Skip, Include };

/// What re-parenting leaves unchanged.
enum class Keep { Local, World };

/// A named node of the world's tree, carrying components. Child order is draw order.
class Object final : public Tracked {
public:
    ~Object() override;

    /// A new active object. Without a parent it belongs to no scene and outlives them all.
    static Ref<Object> Create(std::string name, Ref<Object> parent = {});

    /// A copy of this subtree with its declared fields; references into the subtree follow the
    /// copy. It keeps its local placement, and its hooks have run by the time this returns.
    Ref<Object> Clone(Ref<Object> parent = {}) const;

    /// Destroys the subtree at the end of the frame.
    void Destroy();
    /// Runs the hooks and ends all handles now; the memory still lasts until the frame ends.
    void DestroyImmediate();

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    /// The names from the root down, joined by "/".
    std::string Path() const;
    int Id() const { return mId; }

    bool IsActiveSelf() const { return mActiveSelf; }
    /// Active, and so are all its ancestors.
    bool IsActive() const { return mActive; }
    void SetActive(bool active);
    /// Part of a loaded template: it is there to be cloned and never becomes active.
    bool IsTemplate() const;

    /// A number from 0 to 31 that cameras select by.
    int Layer() const { return mLayer; }
    void SetLayer(int layer);

    Transform& GetTransform() { return mTransform; }
    const Transform& GetTransform() const { return mTransform; }

    Ref<Object> Parent() const { return RawParent(); }
    Ref<Object> Root() const;
    /// Becomes the last child of `parent`. With none it leaves its scene, and outlives it.
    void SetParent(Ref<Object> parent, Keep keep = Keep::Local);
    /// True for the object itself too.
    bool IsWithin(const Object& ancestor) const;

    int ChildCount() const { return static_cast<int>(mChildren.size()); }
    /// Throws when there is no such child.
    Ref<Object> Child(int index) const;
    /// A snapshot, so the loop may change the tree.
    std::vector<Ref<Object>> Children() const;
    void DestroyChildren();
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    /// A child by name, or a descendant by a path such as "Panel/Title". Inactive ones count.
    Ref<Object> Find(std::string_view path) const;
    /// The first descendant of that name at any depth. Inactive ones count.
    Ref<Object> FindDeep(std::string_view name) const;

    template <class T>
    Ref<T> AddComponent() {
        auto component = std::make_unique<T>();
        const Ref<T> added = component.get();
        Attach(std::move(component));
        return added;
    }
    template <class T>
    Ref<T> GetOrAddComponent() {
        const Ref<T> existing = GetComponent<T>();
        return existing ? existing : AddComponent<T>();
    }

    // Searches by type, base classes included. Those over children and parents start with this
    // object, whether or not it is active.
    template <class T>
    Ref<T> GetComponent() const {
        return First<T>(Reach::Self, Inactive::Include);
    }
    template <class T>
    Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return First<T>(Reach::Children, inactive);
    }
    template <class T>
    Ref<T> GetComponentInParent() const {
        return First<T>(Reach::Parents, Inactive::Include);
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return All<T>(Reach::Self, Inactive::Include);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return All<T>(Reach::Children, inactive);
    }

    // For the engine's own walks, which do not change the tree as they go.
    Object* RawParent() const { return mParent && mParent->mParent ? mParent : nullptr; }
    std::span<const std::unique_ptr<Object>> RawChildren() const { return mChildren; }
    std::span<const std::unique_ptr<Component>> RawComponents() const { return mComponents; }

    /// Adds a component that was made elsewhere, and runs its hooks.
    void Attach(std::unique_ptr<Component> component);

private:
    friend class Component;
    friend class Transform;
    friend class Tree;
    enum class Reach { Self, Children, Parents };
    /// Returns true to end the search.
    using Visitor = bool (*)(Component&, void* context);

    Object(std::string name, int id);

    bool Visit(Reach reach, Inactive inactive, Visitor visitor, void* context) const;
    template <class T>
    Ref<T> First(Reach reach, Inactive inactive) const {
        T* found = nullptr;
        const Visitor match = [](Component& component, void* result) {
            return (*static_cast<T**>(result) = dynamic_cast<T*>(&component)) != nullptr;
        };
        Visit(reach, inactive, match, &found);
        return found;
    }
    template <class T>
    std::vector<Ref<T>> All(Reach reach, Inactive inactive) const {
        std::vector<Ref<T>> found;
        const Visitor collect = [](Component& component, void* result) {
            if (T* match = dynamic_cast<T*>(&component)) {
                static_cast<std::vector<Ref<T>>*>(result)->emplace_back(match);
            }
            return false;
        };
        Visit(reach, inactive, collect, &found);
        return found;
    }

    Object& AddChild(std::unique_ptr<Object> child);
    std::unique_ptr<Object> LeaveParent();
    void RefreshActive();
    void PropagateActive(std::vector<Ref<Component>>& affected);
    void Notify(void (Component::*hook)());
    void NotifyDescendants(void (Component::*hook)());
    void ExpireSubtree();

    std::string mName;
    int mId;
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActive = false;
    bool mDying = false;
    Object* mParent = nullptr;
    Transform mTransform{*this};
    std::vector<std::unique_ptr<Object>> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;
};

/// The roots of all loaded scenes and the objects that belong to none, oldest first.
std::span<const std::unique_ptr<Object>> RootObjects();

/// The first active object of that name (or path, starting at that name) in the world.
Ref<Object> FindObject(std::string_view name);

namespace detail {
const Object& WorldRoot();
}

/// The first `T` on an active object of the world.
template <class T>
Ref<T> FindComponent(Inactive inactive = Inactive::Skip) {
    return detail::WorldRoot().GetComponentInChildren<T>(inactive);
}

template <class T>
std::vector<Ref<T>> FindComponents(Inactive inactive = Inactive::Skip) {
    return detail::WorldRoot().GetComponentsInChildren<T>(inactive);
}

}  // namespace quillmere::engine
