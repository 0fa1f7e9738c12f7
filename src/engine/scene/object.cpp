/*
 * Keeps the tree of objects: parents own their children, and each object owns its components. An
 * object is active when its own flag and those of its ancestors allow it; the result is cached in
 * mActive, so changes of flag, parent or dying state must go through RefreshActive, which then
 * lets the affected components run their hooks. Moving is LeaveParent followed by AddChild, with
 * ownership handed over between them. Hooks may change the tree, so flags and links are settled
 * before they run, and loops over them use refs or indices.
 */
#include "engine/scene/object.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/scene/component.h"
#include "engine/scene/tree.h"
#include "engine/scene/world.h"

namespace quillmere::engine {
namespace {

// Depth first, passing over inactive branches. If an object has the right name but no active match
// for the rest, the search goes on beneath it and then among its siblings.
Object* FindActive(const Object& parent, std::string_view name, std::string_view rest) {
    for (const auto& child : parent.RawChildren()) {
        if (!child->IsActive()) continue;
        if (child->Name() == name) {
            const Ref<Object> found = rest.empty() ? Ref(child.get()) : child->Find(rest);
            // Object::Find does not look at active flags, so its result is checked here.
            if (found && found->IsActive()) return found.Get();
        }
        if (Object* found = FindActive(*child, name, rest)) return found;
    }
    return nullptr;
}

}  // namespace

Object::Object(std::string name, int id) : mName(std::move(name)), mId(id) {}

Object::~Object() = default;

Ref<Object> Object::Create(std::string name, Ref<Object> parent) {
    Tree& tree = Tree::Current();
    Object& object = tree.NewObject(std::move(name), parent ? *parent : tree.Stage());
    object.mLayer = object.mParent->mLayer;
    // Needs the parent link, since an object without a parent counts as inactive.
    object.RefreshActive();
    return object;
}

Ref<Object> Object::Clone(Ref<Object> parent) const {
    // The copy is first made in the library; SetParent then moves it beneath the parent, or the
    // stage if none is given, and refreshes its active state.
    const Ref<Object> copy = Tree::Current().CopyToLibrary(*this);
    copy->SetParent(std::move(parent));
    return copy;
}

void Object::Destroy() {
    Tree::Current().Doom(*this);
}

void Object::DestroyImmediate() {
    // The exchange makes a second call return at once, also one that comes from a hook further
    // down.
    if (std::exchange(mDying, true) || !IsAlive()) return;
    // A dying object counts as inactive, so the running components of the subtree get OnDisable
    // here, before any OnDestroy that follows.
    RefreshActive();
    for (const Ref<Component>& component : GetComponentsInChildren<Component>(Inactive::Include)) {
        if (component) component->Finish();
    }
    // Comes after the OnDestroy hooks, which still find the subtree unexpired and in its place.
    ExpireSubtree();
    Tree::Current().Bury(LeaveParent());
}

void Object::ExpireSubtree() {
    Expire();
    for (const auto& component : mComponents) component->Expire();
    for (const auto& child : mChildren) child->ExpireSubtree();
}

std::string Object::Path() const {
    return RawParent() ? mParent->Path() + "/" + mName : mName;
}

void Object::SetActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    if (mParent) mParent->Notify(&Component::OnChildrenChanged);
    RefreshActive();
}

void Object::RefreshActive() {
    // All flags are right before any hook runs, so a hook may change the tree as it likes.
    std::vector<Ref<Component>> affected;
    PropagateActive(affected);
    for (const Ref<Component>& component : affected) {
        // An earlier hook may have destroyed this component, hence the test of the ref.
        if (component) component->Reconcile();
    }
}

void Object::PropagateActive(std::vector<Ref<Component>>& affected) {
    const bool active = mActiveSelf && !mDying && mParent && mParent->mActive;
    // A child's state depends on its own flag and its parent's state, so nothing beneath an
    // unchanged object needs a visit.
    if (active == mActive) return;
    mActive = active;
    World::MarkChanged();
    // Listed before the children, so hooks run from the top down.
    for (const auto& component : mComponents) affected.emplace_back(*component);
    for (const auto& child : mChildren) child->PropagateActive(affected);
}

bool Object::IsTemplate() const {
    return IsWithin(Tree::Current().Library());
}

void Object::SetLayer(int layer) {
    mLayer = std::clamp(layer, 0, 31);
    World::MarkChanged();
}

Ref<Object> Object::Root() const {
    const Object* root = this;
    while (root->RawParent()) root = root->mParent;
    return const_cast<Object*>(root);
}

void Object::SetParent(Ref<Object> parent, Keep keep) {
    if (mDying || !IsAlive()) return;
    Object& target = parent ? *parent : Tree::Current().Stage();
    // Checked before anything moves, so a refused call leaves the tree as it was. The object
    // itself counts as beneath itself.
    if (target.IsWithin(*this)) throw std::logic_error(Path() + " cannot go beneath itself");
    // Under the same parent it only moves to the end: keep plays no part and OnParentChanged is
    // not sent.
    if (&target == mParent) return SetAsLastSibling();

    // Read while the old parent is still linked, since the world placement depends on it.
    const Affine world = mTransform.LocalToWorld();
    const Vec2 size = mTransform.Size();
    target.AddChild(LeaveParent());
    if (keep == Keep::World) {
        mTransform.SetSize(size);
        mTransform.PlaceInWorld(world);
    }
    NotifyDescendants(&Component::OnParentChanged);
    RefreshActive();
}

Object& Object::AddChild(std::unique_ptr<Object> child) {
    Object& added = *mChildren.emplace_back(std::move(child));
    // Set before the hooks below, which may ask the child for its parent.
    added.mParent = this;
    added.mTransform.Reshaped();
    Notify(&Component::OnChildrenChanged);
    return added;
}

// Needs a parent. The caller receives sole ownership, and dropping the result would delete the
// subtree. The link is cleared before the old parent's hooks run, so they see the object fully
// detached.
std::unique_ptr<Object> Object::LeaveParent() {
    auto& siblings = mParent->mChildren;
    const auto place = siblings.begin() + SiblingIndex();
    std::unique_ptr<Object> self = std::move(*place);
    siblings.erase(place);
    std::exchange(mParent, nullptr)->Notify(&Component::OnChildrenChanged);
    return self;
}

bool Object::IsWithin(const Object& ancestor) const {
    return this == &ancestor || (mParent && mParent->IsWithin(ancestor));
}

Ref<Object> Object::Child(int index) const {
    if (index < 0 || index >= ChildCount()) {
        throw std::out_of_range(fmt::format("{} has no child {}", Path(), index));
    }
    return mChildren[index].get();
}

std::vector<Ref<Object>> Object::Children() const {
    std::vector<Ref<Object>> children;
    for (const auto& child : mChildren) children.emplace_back(*child);
    return children;
}

void Object::DestroyChildren() {
    for (const auto& child : mChildren) child->Destroy();
}

int Object::SiblingIndex() const {
    if (!mParent) return 0;
    // Searched from the end, which finds a newly added child at once. The loop has no lower bound:
    // it relies on the parent's list holding this object.
    int index = mParent->ChildCount() - 1;
    while (mParent->mChildren[index].get() != this) --index;
    return index;
}

void Object::SetSiblingIndex(int index) {
    if (!mParent) return;
    const int from = SiblingIndex();
    const int to = std::clamp(index, 0, mParent->ChildCount() - 1);
    if (from == to) return;
    const auto first = mParent->mChildren.begin();
    if (from < to) {
        // Shifts those between one place forward: in A B C D, moving B from 1 to 3 gives A C D B.
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        // The other way round: in A B C D, moving D from 3 to 1 gives A D B C.
        std::rotate(first + to, first + from, first + from + 1);
    }
    World::MarkChanged();
    mParent->Notify(&Component::OnChildrenChanged);
}

void Object::SetAsLastSibling() {
    if (mParent) SetSiblingIndex(mParent->ChildCount() - 1);
}

Ref<Object> Object::Find(std::string_view path) const {
    const auto slash = path.find('/');
    for (const auto& child : mChildren) {
        if (child->mName != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return child.get();
        // With several children of the same name, the next is tried when this one lacks the rest
        // of the path.
        if (Ref<Object> found = child->Find(path.substr(slash + 1))) return found;
    }
    return {};
}

// A match deep beneath the first child comes before a direct child further on.
Ref<Object> Object::FindDeep(std::string_view name) const {
    for (const auto& child : mChildren) {
        if (child->mName == name) return child.get();
        if (Ref<Object> found = child->FindDeep(name)) return found;
    }
    return {};
}

void Object::Attach(std::unique_ptr<Component> component) {
    Component& added = *mComponents.emplace_back(std::move(component));
    // The hooks that Reconcile may run reach the object through this. On an inactive object they
    // wait until it becomes active.
    added.mObject = this;
    if (!IsAlive()) added.Expire();
    if (!mActive) return;
    World::MarkChanged();
    added.Reconcile();
}

// Stops as soon as the visitor returns true, and passes that on.
bool Object::Visit(Reach reach, Inactive inactive, Visitor visitor, void* context) const {
    for (const auto& component : mComponents) {
        if (visitor(*component, context)) return true;
    }
    if (reach == Reach::Parents)
        return mParent && mParent->Visit(reach, inactive, visitor, context);
    if (reach == Reach::Self) return false;
    for (const auto& child : mChildren) {
        // Tests children only, so the starting object is visited even when hidden. The climb
        // through parents ignores the setting.
        if (inactive == Inactive::Skip && !child->mActiveSelf) continue;
        if (child->Visit(reach, inactive, visitor, context)) return true;
    }
    return false;
}

void Object::Notify(void (Component::*hook)()) {
    // By index, with the size read afresh, because a hook may attach a component and so move the
    // vector's storage.
    for (std::size_t i = 0; i < mComponents.size(); ++i) {
        if (!mComponents[i]->mFinished) mComponents[i]->RunHook(hook);
    }
}

void Object::NotifyDescendants(void (Component::*hook)()) {
    Notify(hook);
    for (std::size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->NotifyDescendants(hook);
}

const Object& detail::WorldRoot() {
    return Tree::Current().Stage();
}

std::span<const std::unique_ptr<Object>> RootObjects() {
    return detail::WorldRoot().RawChildren();
}

Ref<Object> FindObject(std::string_view name) {
    // For "Shop/Buy", "Shop" may stand at any depth, while "Buy" must be its direct child.
    const auto slash = name.find('/');
    const auto rest = slash == std::string_view::npos ? "" : name.substr(slash + 1);
    return FindActive(detail::WorldRoot(), name.substr(0, slash), rest);
}

}  // namespace quillmere::engine
