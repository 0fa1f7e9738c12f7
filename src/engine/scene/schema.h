#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/field.h"

namespace quillmere::engine {

/// What templates, clips and cloning know of a component class.
struct ComponentType {
    std::string name;
    std::unique_ptr<Component> (*create)() = nullptr;
    /// Its own name and those of its described bases.
    std::vector<std::string> kinds;
    std::vector<Field> fields;
    std::deque<Method> methods;

    bool Is(std::string_view kind) const;
    const Field* FindField(std::string_view fieldName) const;
    const Method* FindMethod(std::string_view methodName) const;

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(const std::type_info& type);
};

namespace detail {

bool RegisterComponent(std::string_view name, const std::type_info& type,
                       void (*describe)(ComponentType&));
Object& ArgumentObject(const Argument& argument);
[[noreturn]] void ThrowWrongArgument();

template <class P>
P ConvertArgument(const Argument& argument) {
    if constexpr (std::same_as<P, Ref<Object>>) {
        return ArgumentObject(argument);
    } else if constexpr (!PlainValue<P>) {
        using Target = std::remove_pointer_t<decltype(P().Get())>;
        return ArgumentObject(argument).GetComponent<Target>();
    } else {
        P value{};
        if (const auto* text = std::get_if<std::string>(&argument)) {
            ParseValue(*text, value);
            return value;
        }
        if constexpr (std::is_arithmetic_v<P> || std::is_enum_v<P>) {
            if (const auto* flag = std::get_if<bool>(&argument)) return static_cast<P>(*flag);
            if (const auto* whole = std::get_if<int>(&argument)) return static_cast<P>(*whole);
        }
        if constexpr (std::is_floating_point_v<P>) {
            if (const auto* number = std::get_if<float>(&argument)) return *number;
        } else if constexpr (std::same_as<P, Vec2>) {
            if (const auto* vector = std::get_if<Vec2>(&argument)) return *vector;
        }
        ThrowWrongArgument();
    }
}

}  // namespace detail

/// Collects the fields and methods that a component, or a record nested in one, declares.
template <class T>
class Schema {
public:
    explicit Schema(ComponentType& type) : mType(type) {}

    /// Takes over what a base class declares.
    template <class B>
    void Base() {
        static_assert(std::derived_from<T, B>);
        mType.kinds.push_back(TypeName(typeid(B)));
        Schema<B> base(mType);
        if constexpr (requires { B::Describe(base); }) B::Describe(base);
    }

    /// A number, flag, text, `QM_ENUM`, vector, colour, curve, `Ref`, `shared_ptr` to an asset,
    /// `BoundEvent`, record with a `Describe` of its own, or `std::vector` of any of these.
    template <class V, class Owner>
    void Field(std::string_view name, V Owner::* member) {
        mType.fields.push_back({std::string(name), &FieldTypeOf<V>(),
                                [member](void* owner) -> void* { return &(From(owner).*member); }});
    }

    /// A method without a parameter, or with one: a plain value, or a `Ref` to the pressed object
    /// or to one of its components. A returned task is started.
    template <class R, class Owner, class... P>
    void Method(std::string_view name, R (Owner::*method)(P...)) {
        AddMethod<std::remove_cvref_t<P>...>(name, method);
    }
    template <class R, class Owner, class... P>
    void Method(std::string_view name, R (Owner::*method)(P...) const) {
        AddMethod<std::remove_cvref_t<P>...>(name, method);
    }

private:
    static T& From(void* owner) {
        if constexpr (std::derived_from<T, Component>) {
            return static_cast<T&>(*static_cast<Component*>(owner));
        } else {
            return *static_cast<T*>(owner);
        }
    }

    template <class... P, class Pointer>
    void AddMethod(std::string_view name, Pointer method) {
        static_assert(sizeof...(P) <= 1, "a bound method takes at most one parameter");
        engine::Method& added = mType.methods.emplace_back();
        added.name = name;
        added.call = [method](Component& component, const Argument& argument) {
            T& self = static_cast<T&>(component);
            using Result = decltype((self.*method)(std::declval<P>()...));
            if constexpr (std::same_as<Result, Task<>>) {
                self.StartAsync((self.*method)(detail::ConvertArgument<P>(argument)...));
            } else {
                (self.*method)(detail::ConvertArgument<P>(argument)...);
            }
        };
        if constexpr (sizeof...(P) == 1 && (detail::PlainValue<P> && ...)) {
            added.takes = engine::Method::Takes::Value;
            added.checkConstant = [](const std::string& text) {
                (detail::ConvertArgument<P>(text), ...);
            };
        } else if constexpr (sizeof...(P) == 1) {
            added.takes = engine::Method::Takes::Object;
        }
    }

    ComponentType& mType;
};

namespace detail {

template <class T>
const std::vector<Field>& RecordFields() {
    static const std::vector<Field> fields = [] {
        ComponentType type;
        Schema<T> schema(type);
        T::Describe(schema);
        return type.fields;
    }();
    return fields;
}

template <class B>
B* DescribedClass(void (*)(Schema<B>&));

template <class T>
void DescribeComponent(ComponentType& type) {
    type.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    if constexpr (requires { DescribedClass(&T::Describe); }) {
        // A class that declares nothing of its own has what its nearest base declares.
        using Described = std::remove_pointer_t<decltype(DescribedClass(&T::Describe))>;
        Schema<T>(type).template Base<Described>();
    }
}

}  // namespace detail
}  // namespace quillmere::engine

#define QM_JOIN_TOKENS(a, b) a##b
#define QM_JOIN(a, b) QM_JOIN_TOKENS(a, b)

/// Lets templates use a component under `name`: for a class whose own name is taken.
#define QM_COMPONENT_NAMED(Class, name)                                    \
    [[maybe_unused]] static const bool QM_JOIN(kRegistered, __COUNTER__) = \
        ::quillmere::engine::detail::RegisterComponent(                    \
            name, typeid(Class), ::quillmere::engine::detail::DescribeComponent<Class>)

/// Lets templates use a component. Goes in its source file, inside its namespace.
#define QM_COMPONENT(Class) QM_COMPONENT_NAMED(Class, #Class)

/// In a `Describe` whose parameter is `s`: declares a member under its own name.
#define QM_FIELD(member) s.Field(#member, &::quillmere::engine::SchemaClass<decltype(s)>::member)
#define QM_METHOD(member) s.Method(#member, &::quillmere::engine::SchemaClass<decltype(s)>::member)

namespace quillmere::engine {

template <class S>
using SchemaClass = std::remove_pointer_t<decltype(detail::DescribedClass(
    static_cast<void (*)(std::remove_reference_t<S>&)>(nullptr)))>;

}  // namespace quillmere::engine
