#include "ui/widgets/tab_container.h"

#include "engine/canvas/graphic.h"
#include "engine/canvas/layout_element.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/schema.h"

namespace quillmere::ui {

using namespace engine;

QM_COMPONENT(TabContainer);

void TabContainer::Describe(Schema<TabContainer>& s) {
    QM_FIELD(_tabRoot);
    QM_FIELD(_tabItem);
    QM_FIELD(_containerRoot);
    QM_FIELD(_containerItem);
}

void TabContainer::Initialize() {
    if (_pooledTabContainerRoot) return;
    _tabItem->SetActive(false);
    _containerItem->SetActive(false);
    _pooledTabContainerRoot = Object::Create("Pooled TabConainers", GetObject());
    _pooledTabContainerRoot->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
}

int TabContainer::Add() {
    Initialize();
    _tabItem->GetComponent<Toggle>()->SetGroup(_tabRoot->GetComponent<ToggleGroup>());
    if (_pooledTabContainerRoot->ChildCount() > 1) {
        _pooledTabContainerRoot->Child(0)->SetParent(_tabRoot);
        _pooledTabContainerRoot->Child(0)->SetParent(_containerRoot);
    } else {
        CopyTemplates();
    }

    const int added = count();
    const Ref<Object> tab = _tabRoot->Child(added);
    const Ref<Object> page = _containerRoot->Child(added);
    tab->GetTransform().CopyFrom(_tabItem->GetTransform());
    page->GetTransform().CopyFrom(_containerItem->GetTransform());
    tab->SetActive(true);
    page->SetActive(true);
    tab->GetComponent<Toggle>()->SetIsOn(true);
    return added;
}

void TabContainer::CopyTemplates() {
    const Ref<Toggle> toggle = _tabItem->Clone(_tabRoot)->GetComponent<Toggle>();
    const Ref<Object> page = _containerItem->Clone(_containerRoot);
    toggle->onValueChanged.bindings.clear();
    toggle->onValueChanged.Add(*page, [page](bool on) { page->SetActive(on); });
    // A check mark that is the tab's own graphic would take the whole tab with it.
    if (const auto mark = toggle->CheckGraphic();
        mark && &mark->GetObject() != &toggle->GetObject()) {
        toggle->onValueChanged.Add(*mark, [mark](bool on) { mark->SetActive(on); });
    }
}

void TabContainer::Remove(int index) {
    Initialize();
    if (!Has(index)) return;
    for (const auto& part : {_tabRoot->Child(index + 1), _containerRoot->Child(index + 1)}) {
        part->SetActive(false);
        part->SetParent(_pooledTabContainerRoot);
    }
}

void TabContainer::RemoveImmediate(int index) {
    Initialize();
    if (!Has(index)) return;
    _tabRoot->Child(index + 1)->DestroyImmediate();
    _containerRoot->Child(index + 1)->DestroyImmediate();
}

void TabContainer::Clear() {
    while (count() > 0) Remove(0);
}

void TabContainer::Activate(int index) {
    if (const auto toggle = GetTab<Toggle>(index)) toggle->SetIsOn(true);
}

}  // namespace quillmere::ui
