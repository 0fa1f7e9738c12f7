/*
 * Turns a track's field name into functions that read and write that field on an object. `Find`
 * sends the name to one of four places: the active flag, the look of a picture, the transform, or
 * a field declared by a component. Whichever finds it also reads the keys as the right type, so a
 * bad key throws here and not while the clip plays. The functions hold references into the object
 * or component, which is why the result carries an owner that bounds how long they may be called.
 */
#include "engine/anim/keyed_field.h"

#include <fmt/format.h>

#include "engine/base/strings.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphic.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"

namespace quillmere::engine {
namespace {

constexpr int kWhole = -1;

// A row with a part still reads and writes the whole vector; `Numeric` picks the part out, so x
// and y can share one getter and setter.
struct TransformField {
    std::string_view name;
    Vec2 (Transform::*get)() const;
    void (Transform::*set)(Vec2);
    int part = kWhole;
};

constexpr TransformField kTransformFields[] = {
    {"pos", &Transform::AnchoredPosition, &Transform::SetAnchoredPosition},
    {"x", &Transform::AnchoredPosition, &Transform::SetAnchoredPosition, 0},
    {"y", &Transform::AnchoredPosition, &Transform::SetAnchoredPosition, 1},
    {"size", &Transform::SizeDelta, &Transform::SetSizeDelta},
    {"width", &Transform::SizeDelta, &Transform::SetSizeDelta, 0},
    {"height", &Transform::SizeDelta, &Transform::SetSizeDelta, 1},
    {"scale", &Transform::LocalScale, &Transform::SetLocalScale},
    {"scaleX", &Transform::LocalScale, &Transform::SetLocalScale, 0},
    {"scaleY", &Transform::LocalScale, &Transform::SetLocalScale, 1},
    {"anchorMin", &Transform::AnchorMin, &Transform::SetAnchorMin},
    {"anchorMax", &Transform::AnchorMax, &Transform::SetAnchorMax},
    {"pivot", &Transform::Pivot, &Transform::SetPivot},
};

[[noreturn]] void ThrowMissing(const Object& object, std::string_view what) {
    throw std::runtime_error(fmt::format("{} has no {}", object.Name(), what));
}

/// A clip can name assets, but no objects and no bindings.
class AssetContext final : public FieldContext {
public:
    explicit AssetContext(AssetSource* source) : mSource(source) {}

    Object& ResolveObject(std::string_view) override {
        throw std::runtime_error("a reference cannot be keyed");
    }
    std::vector<Binding> ResolveBindings(std::string_view, bool) override {
        throw std::runtime_error("an event cannot be keyed");
    }
    AssetSource* Source() override { return mSource; }

private:
    AssetSource* mSource;
};

/// The whole of a vector or colour, or one part of it.
KeyedField Numeric(Tracked& owner, int part, std::function<Vec4()> get,
                   std::function<void(Vec4)> set) {
    if (part == kWhole) return {owner, std::move(get), std::move(set)};
    // A part travels in x, whatever its index, to match keys that are read as one number.
    return {owner, [get, part] { return Vec4(get()[part]); },
            [get, set, part](Vec4 value) {
                // Read afresh at each write, so that tracks on the other parts survive: with a
                // position of (3, 4), writing 10 to x gives (10, 4).
                Vec4 whole = get();
                whole[part] = value.x;
                set(whole);
            }};
}

KeyedField Flag(Tracked& owner, const Keys& keys, std::function<void(bool)> set) {
    // Converted only to have a bad text throw now; the results are dropped.
    for (const Key& key : keys.keys) detail::ConvertArgument<bool>(key.text);
    return {.owner = owner, .setText = [set](const std::string& text) { set(text == "true"); }};
}

std::optional<KeyedField> FindPlacement(Object& object, std::string_view name, Keys& keys) {
    Transform& transform = object.GetTransform();
    // `angles` takes three numbers and `rotation` one, which goes to index 2, the z angle, and
    // leaves the other two as they are.
    if (name == "rotation" || name == "angles") {
        keys.ReadNumbers(name == "angles" ? 3 : 1);
        return Numeric(
            object, name == "angles" ? kWhole : 2,
            [&transform] { return Vec4(transform.Angles(), 0); },
            [&transform](Vec4 value) { transform.SetAngles(Vec3(value)); });
    }
    const auto* field = std::ranges::find(kTransformFields, name, &TransformField::name);
    // No match is not an error yet, since `Find` still tries the components. The keys are
    // untouched until a name has matched.
    if (field == std::end(kTransformFields)) return std::nullopt;
    keys.ReadNumbers(field->part == kWhole ? 2 : 1);
    return Numeric(
        object, field->part, [&transform, field] { return Vec4((transform.*field->get)(), 0, 0); },
        [&transform, field](Vec4 value) { (transform.*field->set)(Vec2(value)); });
}

template <class Picture>
KeyedField MaterialParameter(Picture& picture, const std::string& name, Keys& keys) {
    // A picture without a material may be given one by the game.
    if (const auto& material = picture.GetMaterial(); material && !material->HasProperty(name)) {
        throw std::runtime_error(fmt::format("the material {} has no {}", material->Name(), name));
    }
    // Colours start with # or a letter, numbers with neither. The text may be empty: index 0 then
    // gives the null character, which is no letter.
    const auto isColor = [](const Key& key) {
        return key.text.starts_with('#') || std::isalpha(static_cast<unsigned char>(key.text[0]));
    };
    // One colour makes the whole track colours. A track of nothing but present values goes to
    // `ReadNumbers`, which skips them.
    std::ranges::any_of(keys.keys, isColor) ? keys.ReadColors() : keys.ReadNumbers(4);
    const auto get = [&picture, name] {
        return picture.GetMaterial() ? picture.GetMaterial()->GetVector(name) : Vec4(0);
    };
    return {picture, get, [&picture, name](Vec4 value) {
                const auto& material = picture.GetMaterial();
                if (!material) return;
                // A loaded material is shared; a copy that the game has made stays in use.
                if (!material->Name().ends_with("(Clone)")) picture.SetMaterial(material->Clone());
                picture.GetMaterial()->SetVector(name, value);
            }};
}

/// `alpha`, `color` or `material.NAME` of a graphic or a sprite.
template <class Picture>
KeyedField Look(Picture& picture, std::string_view name, Keys& keys) {
    if (name.starts_with("material.")) {
        return MaterialParameter(picture, std::string(name.substr(name.find('.') + 1)), keys);
    }
    // Alpha is channel 3 of the colour, so writing it keeps red, green and blue.
    name == "alpha" ? keys.ReadNumbers(1) : keys.ReadColors();
    return Numeric(
        picture, name == "alpha" ? 3 : kWhole,
        [&picture] { return ToChannels(picture.GetColor()); },
        [&picture](Vec4 value) { picture.SetColor(ToColor(value)); });
}

KeyedField FindLook(Object& object, std::string_view name, Keys& keys) {
    // A group comes first, so on an object with both, `alpha` fades the group and not the graphic.
    // Other names pass the group by.
    if (const auto group = object.GetComponent<CanvasGroup>(); group && name == "alpha") {
        keys.ReadNumbers(1);
        return {*group, [group] { return Vec4(group->Alpha()); },
                [group](Vec4 value) { group->SetAlpha(value.x); }};
    }
    if (const auto graphic = object.GetComponent<Graphic>()) return Look(*graphic, name, keys);
    if (const auto sprite = object.GetComponent<SpriteRenderer>()) return Look(*sprite, name, keys);
    ThrowMissing(object, fmt::format("component with {}", name));
}

KeyedField DeclaredNumbers(Component& component, const FieldType& type, void* value, int part,
                           Keys& keys) {
    // One part of a colour is a plain number, so only the whole is read as colour text.
    if (part == kWhole && &type == &FieldTypeOf<Color>()) {
        keys.ReadColors();
    } else {
        keys.ReadNumbers(part == kWhole ? type.channels : 1);
    }
    return Numeric(
        component, part, [&type, value] { return type.getChannels(value); },
        [&component, &type, value](Vec4 channels) {
            // Compares what the field holds before and after, not the value written, so a write
            // that leaves it unchanged sends no notice.
            const Vec4 before = type.getChannels(value);
            type.setChannels(value, channels);
            if (type.getChannels(value) == before) return;
            component.OnFieldsChanged();
            World::MarkChanged();
        });
}

KeyedField DeclaredText(Component& component, const Field& field, const Keys& keys,
                        const Ref<AssetSource>& source) {
    if (!field.type->parse) throw std::runtime_error("a record cannot be keyed");
    // Tried on a spare component, so that finding a field changes nothing.
    const auto spare = component.Type()->create();
    AssetContext context(source.Get());
    for (const Key& key : keys.keys)
        field.type->parse(field.locate(spare.get()), key.text, context);

    return {.owner = component, .setText = [&component, &field, source](const std::string& text) {
                AssetContext context(source.Get());
                field.type->parse(field.locate(&component), text, context);
                component.OnFieldsChanged();
                World::MarkChanged();
            }};
}

KeyedField FindDeclared(Object& object, std::string_view name, Keys& keys,
                        const Ref<AssetSource>& source) {
    const auto words = Split(name, '.');
    if (words.size() != 2 && words.size() != 3) ThrowMissing(object, name);
    Component* component = FindComponentOfKind(object, words[0]);
    if (!component) ThrowMissing(object, words[0]);
    // Comes before the declared fields, so a declared field named `enabled` is not reached.
    if (words[1] == "enabled") {
        return Flag(*component, keys, [component](bool on) { component->SetEnabled(on); });
    }
    const Field* field = component->Type()->FindField(words[1]);
    if (!field) ThrowMissing(object, name);

    int part = kWhole;
    if (words.size() == 3) {
        const auto at = std::string_view("xyzwrgba").find(words[2]);
        // The letters repeat after four: g is at 5, and 5 % 4 = 1, the same part as y.
        part = static_cast<int>(at % 4);
        // The length check refuses "xy", which is found at 0, and an empty word. Without the npos
        // check a miss could pass as a part, since npos % 4 = 3.
        const bool isPart = words[2].size() == 1 && at != std::string_view::npos;
        if (!isPart || part >= field->type->channels) ThrowMissing(object, name);
    }
    // A part of such a field has been refused above, as no part is below 0 channels.
    if (field->type->channels == 0) return DeclaredText(*component, *field, keys, source);
    return DeclaredNumbers(*component, *field->type, field->locate(component), part, keys);
}

}  // namespace

KeyedField KeyedField::Find(Object& object, std::string_view name, Keys& keys,
                            Ref<AssetSource> source) {
    if (name == "active") return Flag(object, keys, [&object](bool on) { object.SetActive(on); });
    // A name taken here does not fall through to the later places: `FindLook` throws when nothing
    // on the object has that look.
    if (name == "alpha" || name == "color" || name.starts_with("material.")) {
        return FindLook(object, name, keys);
    }
    if (auto placement = FindPlacement(object, name, keys)) return std::move(*placement);
    return FindDeclared(object, name, keys, source);
}

Component* FindComponentOfKind(const Object& object, std::string_view kind) {
    // The raw list can hold components that are dead or have no type, so both are checked. The
    // first that fits wins, and the caller only borrows it.
    for (const auto& component : object.RawComponents()) {
        const ComponentType* type = component->Type();
        if (component->IsAlive() && type && type->Is(kind)) return component.get();
    }
    return nullptr;
}

}  // namespace quillmere::engine
