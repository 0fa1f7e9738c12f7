#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace quillmere::core {

/// A row that has something to let go of when its list is emptied.
class Disposable {
public:
    virtual ~Disposable() = default;
    virtual void Dispose() = 0;
};

/// Reuses the rows of a list: copies of `origin`, which wait under the hidden `stash`.
class ObjectPool final : public engine::Component {
public:
    static void Describe(engine::Schema<ObjectPool>& s);

    /// Without a parent the row goes beside `origin`. None when there is no `origin`.
    engine::Ref<engine::Object> Spawn(engine::Ref<engine::Object> parent = {});
    /// False for an object that is not one of this pool's rows.
    bool Despawn(engine::Ref<engine::Object> target);
    void DespawnAll(const std::function<void(engine::Object&)>& loop = {});

    int totalCount() const { return static_cast<int>(hasSpawnedSet.size()); }
    int despawnedCount() const { return stash->ChildCount(); }
    int spawnedCount() const { return totalCount() - despawnedCount(); }

    engine::Ref<engine::Object> origin;
    engine::Ref<engine::Object> stash;

private:
    void OnCreate() override;

    std::vector<engine::Ref<engine::Object>> hasSpawnedSet;
};

}  // namespace quillmere::core
