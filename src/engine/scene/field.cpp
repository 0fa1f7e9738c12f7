/*
 * Turns the text of templates into field values and copies fields from one object to another. The
 * ParseValue overloads handle plain values and throw with the offending text; FieldContext
 * resolves names of components and assets; ParseList feeds each item to the parser of the item
 * type. When a subtree is cloned, CopyFields walks the declared fields and hands on a Remap, which
 * turns references into the subtree into references into its copy. A Remap must be filled, then
 * sealed, before it is asked.
 */
#include "engine/scene/field.h"

#include <fmt/format.h>
#include <charconv>
#include <sstream>

#include "engine/base/strings.h"
#include "engine/scene/world.h"

namespace quillmere::engine {
namespace {

[[noreturn]] void Reject(std::string_view text, std::string_view wanted) {
    throw std::runtime_error(fmt::format("\"{}\" is not {}", text, wanted));
}

template <class T>
void ParseNumber(std::string_view text, T& value) {
    const std::string digits(Trim(text));
    const char* last = digits.data() + digits.size();
    const auto [end, error] = std::from_chars(digits.data(), last, value);
    // All of the trimmed text must be used, so "12px" fails although 12 was read. The finite check
    // turns away "inf" and "nan", which from_chars accepts for floating types.
    if (error != std::errc{} || end != last || !std::isfinite(static_cast<double>(value))) {
        Reject(text, std::is_integral_v<T> ? "a whole number" : "a number");
    }
}

template <class Vector>
void ParseVector(std::string_view text, Vector& value) {
    const auto parts = Split(text, ',');
    const int count = static_cast<int>(parts.size());
    // For three parts, "2" gives 2,2,2 and "1,2" is rejected.
    if (count != 1 && count != Vector::length()) {
        Reject(text, fmt::format("{} numbers", Vector::length()));
    }
    for (int i = 0; i < Vector::length(); ++i) ParseNumber(parts[count == 1 ? 0 : i], value[i]);
}

/// The named colours of the built-in asset "palette": a name and an HTML colour on each line.
struct Palette {
    std::map<std::string, std::string> colors;

    Palette() {
        const auto file = Assets::Current().BuiltIn().Load<TextAsset>("palette");
        std::istringstream lines(file ? file->text : "");
        // Reads pairs split by whitespace. A repeated name keeps its last colour, and without the
        // asset the palette is empty.
        for (std::string name, html; lines >> name >> html;) colors[name] = html;
    }
};

}  // namespace

void ParseValue(std::string_view text, bool& value) {
    if (text != "true" && text != "false") Reject(text, "true or false");
    value = text == "true";
}

void ParseValue(std::string_view text, int& value) {
    ParseNumber(text, value);
}
void ParseValue(std::string_view text, std::int64_t& value) {
    ParseNumber(text, value);
}
void ParseValue(std::string_view text, float& value) {
    ParseNumber(text, value);
}
void ParseValue(std::string_view text, double& value) {
    ParseNumber(text, value);
}
void ParseValue(std::string_view text, std::string& value) {
    value = text;
}
void ParseValue(std::string_view text, Vec2& value) {
    ParseVector(text, value);
}
void ParseValue(std::string_view text, Vec3& value) {
    ParseVector(text, value);
}
void ParseValue(std::string_view text, Vec4& value) {
    ParseVector(text, value);
}

void ParseValue(std::string_view text, Rect& value) {
    Vec4 parts;
    ParseVector(text, parts);
    value = {parts.x, parts.y, parts.z, parts.w};
}

void ParseValue(std::string_view text, Color& value) {
    const auto blank = text.find(' ');
    // Without a blank, find gives npos and substr takes the whole text. "ink 0.6" splits into
    // "ink" and " 0.6", whose blank ParseNumber trims.
    std::string name(text.substr(0, blank));
    if (!name.starts_with('#')) {
        const auto& palette = World::Current().Get<Palette>().colors;
        // A name that the palette lacks stays as it is and goes on to Color::Parse, which decides.
        if (const auto entry = palette.find(name); entry != palette.end()) name = entry->second;
    }
    const auto color = Color::Parse(name);
    if (!color) Reject(text, "a colour");
    value = *color;
    // Written last, so that it replaces the alpha that came with the colour.
    if (blank != std::string_view::npos) ParseNumber(text.substr(blank), value.a);
}

Color PaletteColor(std::string_view text) {
    Color color;
    ParseValue(text, color);
    return color;
}

// A short key takes its slopes from its neighbours: in "0:0 2:1" the slope is (1 - 0) / (2 - 0) =
// 0.5, which becomes the outSlope of the first key and the inSlope of the second. The outer slopes
// at both ends stay 0. The old keys are gone even when the text is then rejected.
void ParseValue(std::string_view text, Curve& value) {
    value.keys.clear();
    bool previousIsLinear = false;
    for (const auto& item : Split(text, ' ')) {
        // Several blanks in a row yield empty items.
        if (item.empty()) continue;
        const auto parts = Split(item, ':');
        if (parts.size() != 2 && parts.size() != 4) Reject(item, "a key of a curve");
        float numbers[4] = {};
        for (std::size_t i = 0; i < parts.size(); ++i) ParseNumber(parts[i], numbers[i]);
        Curve::Key key{numbers[0], numbers[1], numbers[2], numbers[3]};
        const bool isLinear = parts.size() == 2;
        if (!value.keys.empty()) {
            Curve::Key& previous = value.keys.back();
            // Times must rise strictly, which also keeps the division below from dividing by zero.
            if (key.time <= previous.time) Reject(item, "later than the key before it");
            const float slope = (key.value - previous.value) / (key.time - previous.time);
            // Each side follows its own key: a long key keeps its written slopes, even next to a
            // short one.
            if (previousIsLinear) previous.outSlope = slope;
            if (isLinear) key.inSlope = slope;
        }
        value.keys.push_back(key);
        previousIsLinear = isLinear;
    }
}

int ParseEnumValue(std::string_view text, const EnumTable& names) {
    if (const auto value = names.Parse(text, /*ignoreCase=*/false)) return *value;
    std::string choices;
    for (const auto& entry : names.Entries()) choices += fmt::format(" {}", entry.name);
    Reject(text, "one of" + choices);
}

Component& FieldContext::ResolveComponent(std::string_view text, Match match,
                                          const std::type_info& type) {
    // With several matches, the first in the object's component list wins.
    for (const auto& component : ResolveObject(text).RawComponents()) {
        if (match(*component)) return *component;
    }
    throw std::runtime_error(fmt::format("{} has no {}", text, TypeName(type)));
}

std::shared_ptr<void> FieldContext::ResolveAsset(std::string_view text, const AssetKind& kind) {
    // Empty text is a valid way to say no asset; an unknown name throws.
    if (text.empty()) return nullptr;
    if (auto asset = Assets::Find(kind, text, Source())) return asset;
    throw std::runtime_error(fmt::format("there is no asset {}{}", text, kind.extensions.front()));
}

void Remap::Seal() {
    // Find does a binary search by original, so this must come after the last Add.
    std::ranges::sort(mCopies);
}

Tracked* Remap::Find(Tracked* original) const {
    const auto entry = std::ranges::lower_bound(
        mCopies, original, {}, [](const auto& pair) { return const_cast<Tracked*>(pair.first); });
    // Whatever was not copied maps to itself, so a reference to something outside the subtree
    // still points there in the copy.
    return entry != mCopies.end() && entry->first == original ? entry->second : original;
}

const Field* FindField(const std::vector<Field>& fields, std::string_view name) {
    const auto field = std::ranges::find(fields, name, &Field::name);
    return field == fields.end() ? nullptr : &*field;
}

void CopyFields(const std::vector<Field>& fields, void* to, const void* from, const Remap& remap) {
    for (const Field& field : fields) {
        // The cast is there because locate takes a mutable owner; copy gets the source as const
        // again.
        field.type->copy(field.locate(to), field.locate(const_cast<void*>(from)), remap);
    }
}

namespace detail {

void ParseList(const FieldType& type, void* list, std::string_view text, FieldContext& context) {
    type.clear(list);
    if (text.empty()) return;
    if (!type.item->parse) throw std::runtime_error("a list of records is written as elements");
    // One semicolon anywhere makes it the separator, so items may hold commas: "1,2;3,4" is two
    // vectors. A single vector needs the trailing mark, as in "1,2;", which is removed before the
    // split so that it adds no empty item.
    const char separator = text.find(';') == std::string_view::npos ? ',' : ';';
    if (text.ends_with(separator)) text.remove_suffix(1);
    for (const auto& item : Split(text, separator)) {
        type.item->parse(type.append(list), Trim(item), context);
    }
}

void CopyBindings(Bindings& to, const Bindings& from, const Remap& remap) {
    to.bindings = from.bindings;
    for (Binding& binding : to.bindings) {
        binding.object = remap(binding.object);
        binding.component = remap(binding.component);
        // An object passed as the constant needs the same mapping as the target, or the copy's
        // call would pass the original.
        if (auto* object = std::get_if<Ref<Object>>(&binding.constant)) *object = remap(*object);
    }
}

}  // namespace detail
}  // namespace quillmere::engine
