/*
 * Finds and calls the components that handle an event, told apart by a test the header's templates
 * supply. FindReceiver climbs to the nearest object with an enabled handler, while CallReceivers
 * stays on one object.
 */
#include "engine/canvas/pointer_event.h"

#include "engine/scene/component.h"

namespace quillmere::engine::detail {

Ref<Object> FindReceiver(Ref<Object> from, ComponentTest test) {
    for (Object* object = from.Get(); object; object = object->RawParent()) {
        for (const auto& component : object->RawComponents()) {
            if (component->IsActiveAndEnabled() && test(*component)) return object;
        }
    }
    return nullptr;
}

void CallReceivers(Ref<Object> object, ComponentTest test,
                   const std::function<void(Component&)>& call) {
    if (!object) return;
    // Chosen first: one handler may hide the object, and the next must still hear of the event.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : object->RawComponents()) {
        if (component->IsActiveAndEnabled() && test(*component)) receivers.emplace_back(*component);
    }
    for (const auto& receiver : receivers) {
        // An earlier handler may have destroyed this component, so the reference is checked right
        // before the call.
        if (receiver) Contain([&] { call(*receiver); });
    }
}

// Null gives null, which ends the climb in SendToAncestors.
Ref<Object> ParentOf(const Ref<Object>& object) {
    return object ? object->Parent() : nullptr;
}

}  // namespace quillmere::engine::detail
