#pragma once

#include "engine/scene/component.h"

namespace quillmere::ui {

/// A strip of tab toggles with a page for each. Removed pairs wait, hidden, to be used again.
class TabContainer final : public engine::Component {
public:
    static void Describe(engine::Schema<TabContainer>& s);

    /// The first child of each root is its template.
    engine::Ref<engine::Object> tabRoot() const { return _tabRoot; }
    engine::Ref<engine::Object> tabItem() const { return _tabItem; }
    engine::Ref<engine::Object> containerRoot() const { return _containerRoot; }
    engine::Ref<engine::Object> containerItem() const { return _containerItem; }
    int count() const { return _tabRoot->ChildCount() - 1; }

    /// Adds a tab and selects it. Returns the new count, which is its index plus one.
    int Add();
    // An index outside the tabs does nothing, or gives none.
    void Remove(int index);
    void RemoveImmediate(int index);
    void Clear();
    void Activate(int index);

    template <class T>
    engine::Ref<T> GetTab(int index) const {
        return Has(index) ? _tabRoot->Child(index + 1)->GetComponent<T>() : nullptr;
    }
    template <class T>
    engine::Ref<T> GetContainer(int index) const {
        return Has(index) ? _containerRoot->Child(index + 1)->GetComponent<T>() : nullptr;
    }

private:
    void OnCreate() override { Initialize(); }
    void Initialize();
    bool Has(int index) const { return index >= 0 && index < count(); }
    void CopyTemplates();

    engine::Ref<engine::Object> _tabRoot;
    engine::Ref<engine::Object> _tabItem;
    engine::Ref<engine::Object> _containerRoot;
    engine::Ref<engine::Object> _containerItem;

    /// Holds a tab, its page, the next tab, and so on.
    engine::Ref<engine::Object> _pooledTabContainerRoot;
};

}  // namespace quillmere::ui
