#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/scene/fwd.h"

namespace quillmere::engine {

/// What a template or a clip can pass to a declared method. A constant is passed as its text.
using Argument = std::variant<std::monostate, bool, int, float, Vec2, std::string, Ref<Object>>;

/// A method that a component lets templates and clips call.
struct Method {
    enum class Takes { Nothing, Value, Object };

    std::string name;
    Takes takes = Takes::Nothing;
    std::function<void(Component&, const Argument&)> call;
    /// Throws when the text is not a value of the parameter's type.
    void (*checkConstant)(const std::string&) = nullptr;
};

/// A call that a template has wired to an event.
struct Binding {
    Ref<Object> object;
    Ref<Component> component;
    /// None stands for `SetActive` of the object.
    const Method* method = nullptr;
    /// Empty when the event's own value is passed.
    Argument constant;
};

class Bindings {
public:
    std::vector<Binding> bindings;

protected:
    static void Call(std::vector<Binding> snapshot, const Argument& value);
};

/// An event that a template can wire: `onClick="Shop.Buy(3); @Hint:SetActive(false)"`.
/// Those calls come first, and stay when the listeners are removed.
template <class... Value>
class BoundEvent : public Event<Value...>, public Bindings {
public:
    void Invoke(const Value&... value) const {
        if (!bindings.empty()) Call(bindings, Argument{value...});
        Event<Value...>::Invoke(value...);
    }
};

}  // namespace quillmere::engine
