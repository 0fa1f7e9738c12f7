#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/scene/assets.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"

namespace quillmere::engine {

/// What a field's text needs from the file it stands in. Each of these throws on a bad name.
class FieldContext {
public:
    using Match = bool (*)(Component&);

    virtual ~FieldContext() = default;
    /// "@Name", "@Name/Child", "@" for the object itself, or the name of a template.
    virtual Object& ResolveObject(std::string_view text) = 0;
    virtual std::vector<Binding> ResolveBindings(std::string_view text, bool eventHasValue) = 0;
    /// The source that the file came from.
    virtual AssetSource* Source() = 0;

    Component& ResolveComponent(std::string_view text, Match match, const std::type_info& ref);
    std::shared_ptr<void> ResolveAsset(std::string_view text, const AssetKind& kind);
};

/// Maps the objects and components of a subtree to those of its copy.
class Remap {
public:
    void Add(const Tracked& original, Tracked& copy) { mCopies.emplace_back(&original, &copy); }
    void Seal();

    template <class T>
    Ref<T> operator()(const Ref<T>& original) const {
        return static_cast<T*>(Find(original.Get()));
    }

private:
    Tracked* Find(Tracked* original) const;

    std::vector<std::pair<const Tracked*, Tracked*>> mCopies;
};

struct Field;

/// How the values of one C++ type are read, copied and animated.
struct FieldType {
    void (*parse)(void* value, std::string_view text, FieldContext&) = nullptr;
    void (*copy)(void* to, const void* from, const Remap&) = nullptr;
    /// For numbers, vectors and colours: how many floats a clip keys, and their access.
    int channels = 0;
    Vec4 (*getChannels)(const void* value) = nullptr;
    void (*setChannels)(void* value, Vec4 channels) = nullptr;
    /// For a list: its items, and how to make room for them.
    const FieldType* item = nullptr;
    void* (*append)(void* list) = nullptr;
    void (*clear)(void* list) = nullptr;
    /// For a nested record.
    const std::vector<Field>& (*fields)() = nullptr;
};

struct Field {
    std::string name;
    const FieldType* type;
    /// From the record, or from the `Component`, to the field.
    std::function<void*(void* owner)> locate;
};

const Field* FindField(const std::vector<Field>& fields, std::string_view name);
void CopyFields(const std::vector<Field>& fields, void* to, const void* from, const Remap& remap);

// The text forms of plain values. Each throws `std::runtime_error` on anything else.
void ParseValue(std::string_view text, bool& value);
void ParseValue(std::string_view text, int& value);
void ParseValue(std::string_view text, std::int64_t& value);
void ParseValue(std::string_view text, float& value);
void ParseValue(std::string_view text, double& value);
void ParseValue(std::string_view text, std::string& value);
/// "x,y", or one number for all parts. Likewise for the other vectors.
void ParseValue(std::string_view text, Vec2& value);
void ParseValue(std::string_view text, Vec3& value);
void ParseValue(std::string_view text, Vec4& value);
/// "x,y,width,height".
void ParseValue(std::string_view text, Rect& value);
/// An HTML colour or a name of the palette, with an optional alpha: "#F0628C", "ink 0.6".
void ParseValue(std::string_view text, Color& value);
/// The colour that such a text names, for code that colours by the palette: `PaletteColor("ink")`.
Color PaletteColor(std::string_view text);
/// "time:value" or "time:value:inSlope:outSlope" keys with blanks between. The short form is
/// linear.
void ParseValue(std::string_view text, Curve& value);
int ParseEnumValue(std::string_view text, const EnumTable& names);

template <NamedEnum E>
void ParseValue(std::string_view text, E& value) {
    value = static_cast<E>(ParseEnumValue(text, EnumTableOf<E>()));
}

template <class T>
const FieldType& FieldTypeOf();

namespace detail {

template <class T>
concept PlainValue = requires(std::string_view text, T& value) { ParseValue(text, value); };

template <class T>
const std::vector<Field>& RecordFields();

void ParseList(const FieldType& type, void* list, std::string_view text, FieldContext& context);
void CopyBindings(Bindings& to, const Bindings& from, const Remap& remap);

template <class T>
void AssignValue(void* to, const void* from, const Remap&) {
    *static_cast<T*>(to) = *static_cast<const T*>(from);
}

template <PlainValue T>
FieldType MakeFieldType(T*) {
    FieldType type{.copy = AssignValue<T>};
    type.parse = [](void* value, std::string_view text, FieldContext&) {
        ParseValue(text, *static_cast<T*>(value));
    };
    if constexpr (std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
                  std::same_as<T, Vec4> || std::same_as<T, Color> || std::same_as<T, Rect>) {
        type.channels = sizeof(T) / sizeof(float);
        type.getChannels = [](const void* value) {
            Vec4 channels{0};
            __builtin_memcpy(&channels.x, value, sizeof(T));
            return channels;
        };
        type.setChannels = [](void* value, Vec4 channels) {
            __builtin_memcpy(value, &channels.x, sizeof(T));
        };
    }
    return type;
}

template <class T>
FieldType MakeFieldType(Ref<T>*) {
    FieldType type;
    type.parse = [](void* value, std::string_view text, FieldContext& context) {
        Ref<T>& ref = *static_cast<Ref<T>*>(value);
        if (text.empty()) {
            ref = nullptr;
        } else if constexpr (std::same_as<T, Object>) {
            ref = context.ResolveObject(text);
        } else {
            const auto match = [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; };
            ref = static_cast<T&>(context.ResolveComponent(text, match, typeid(T)));
        }
    };
    type.copy = [](void* to, const void* from, const Remap& remap) {
        *static_cast<Ref<T>*>(to) = remap(*static_cast<const Ref<T>*>(from));
    };
    return type;
}

template <Asset T>
FieldType MakeFieldType(std::shared_ptr<T>*) {
    FieldType type{.copy = AssignValue<std::shared_ptr<T>>};
    type.parse = [](void* value, std::string_view text, FieldContext& context) {
        *static_cast<std::shared_ptr<T>*>(value) =
            std::static_pointer_cast<T>(context.ResolveAsset(text, AssetKind::Of<T>()));
    };
    return type;
}

template <class... Value>
FieldType MakeFieldType(BoundEvent<Value...>*) {
    using E = BoundEvent<Value...>;
    FieldType type;
    type.parse = [](void* event, std::string_view text, FieldContext& context) {
        static_cast<E*>(event)->bindings = context.ResolveBindings(text, sizeof...(Value) > 0);
    };
    type.copy = [](void* to, const void* from, const Remap& remap) {
        CopyBindings(*static_cast<E*>(to), *static_cast<const E*>(from), remap);
    };
    return type;
}

template <class T>
FieldType MakeFieldType(std::vector<T>*) {
    static_assert(!std::same_as<T, bool>, "a list of flags has no addressable items");
    using List = std::vector<T>;
    FieldType type{.item = &FieldTypeOf<T>()};
    type.append = [](void* list) -> void* { return &static_cast<List*>(list)->emplace_back(); };
    type.clear = [](void* list) { static_cast<List*>(list)->clear(); };
    type.parse = [](void* list, std::string_view text, FieldContext& context) {
        ParseList(FieldTypeOf<List>(), list, text, context);
    };
    type.copy = [](void* to, const void* from, const Remap& remap) {
        List& copy = *static_cast<List*>(to);
        copy.clear();
        for (const T& item : *static_cast<const List*>(from)) {
            FieldTypeOf<T>().copy(&copy.emplace_back(), &item, remap);
        }
    };
    return type;
}

template <class T>
    requires requires(Schema<T>& schema) { T::Describe(schema); }
FieldType MakeFieldType(T*) {
    FieldType type{.fields = RecordFields<T>};
    type.copy = [](void* to, const void* from, const Remap& remap) {
        CopyFields(RecordFields<T>(), to, from, remap);
    };
    return type;
}

}  // namespace detail

template <class T>
const FieldType& FieldTypeOf() {
    static const FieldType type = detail::MakeFieldType(static_cast<T*>(nullptr));
    return type;
}

}  // namespace quillmere::engine
