/*
 * Runs the calls that a template wired to an event, in list order, giving each its own constant or
 * else the event's value.
 */
#include "engine/scene/bound_event.h"

#include "engine/scene/schema.h"

namespace quillmere::engine {

// The list is a copy, so a call that changes the event's bindings cannot disturb the loop.
void Bindings::Call(std::vector<Binding> snapshot, const Argument& value) {
    for (const Binding& binding : snapshot) {
        const bool hasConstant = !std::holds_alternative<std::monostate>(binding.constant);
        const Argument& argument = hasConstant ? binding.constant : value;
        try {
            if (binding.method) {
                if (binding.component) binding.method->call(*binding.component, argument);
            } else if (binding.object) {
                binding.object->SetActive(detail::ConvertArgument<bool>(argument));
            }
        } catch (...) {
            // Logged per binding, so the calls after a failing one still run.
            LogException(std::current_exception(),
                         binding.method ? binding.method->name : "SetActive");
        }
    }
}

}  // namespace quillmere::engine
