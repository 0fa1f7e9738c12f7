/*
 * Keeps a list's rows for reuse by moving them between their parent and the stash, where being a
 * child of the stash is what marks a row as free. Spawn takes a row from there before it clones
 * the origin, and Despawn puts it back.
 */
#include "core/util/object_pool.h"

#include "core/debug.h"
#include "engine/scene/schema.h"

namespace quillmere::core {

using namespace engine;

QM_COMPONENT(ObjectPool);

void ObjectPool::Describe(Schema<ObjectPool>& s) {
    QM_FIELD(origin);
    QM_FIELD(stash);
}

void ObjectPool::OnCreate() {
    if (origin) origin->SetActive(false);
    if (stash) stash->SetActive(false);
}

Ref<Object> ObjectPool::Spawn(Ref<Object> parent) {
    if (!origin) return {};
    if (!parent) parent = origin->Parent();
    // Only a fresh clone joins hasSpawnedSet; a reused row is already in it.
    const Ref<Object> row =
        despawnedCount() > 0 ? stash->Child(0) : hasSpawnedSet.emplace_back(origin->Clone(parent));
    row->SetParent(parent);
    Transform& transform = row->GetTransform();
    transform.SetLocalPosition(origin->GetTransform().LocalPosition());
    transform.SetLocalScale(origin->GetTransform().LocalScale());
    transform.SetAngles(origin->GetTransform().Angles());
    row->SetActive(true);
    return row;
}

bool ObjectPool::Despawn(Ref<Object> target) {
    if (!target || target == origin) return false;
    if (std::ranges::count(hasSpawnedSet, target) == 0) {
        Debug::LogWarning("ObjectPool : 해당 풀에서 생성된 오브젝트가 아닙니다. (target - " +
                          target->Name() + ")");
        return false;
    }
    target->SetParent(stash);
    return true;
}

void ObjectPool::DespawnAll(const std::function<void(Object&)>& loop) {
    std::erase(hasSpawnedSet, nullptr);
    // Walks a copy, since a callback may spawn and grow the set. Rows already in the stash are
    // visited too, so their Dispose runs again.
    for (const Ref<Object>& row : std::vector(hasSpawnedSet)) {
        if (loop) loop(*row);
        Despawn(row);
        for (const Ref<Component>& component : row->GetComponents<Component>()) {
            if (auto* disposable = dynamic_cast<Disposable*>(component.Get()))
                disposable->Dispose();
        }
    }
}

}  // namespace quillmere::core
