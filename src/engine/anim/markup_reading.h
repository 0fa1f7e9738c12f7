#pragma once

#include <initializer_list>

#include "engine/scene/field.h"
#include "engine/scene/markup.h"

namespace quillmere::engine {

/// Runs `read`, and gives what it throws the element's file and line.
template <class Read>
auto ReadAt(const Markup& element, Read read) {
    try {
        return read();
    } catch (const TemplateError&) {
        throw;
    } catch (const std::runtime_error& error) {
        element.place.Fail(error.what());
    }
}

template <class T = std::string>
T AttributeOr(const Markup& element, std::string_view name, T value = {}) {
    if (const auto* attribute = element.Find(name)) {
        ReadAt(element, [&] { ParseValue(attribute->value, value); });
    }
    return value;
}

inline const std::string& RequiredAttribute(const Markup& element, const std::string& name) {
    const auto* attribute = element.Find(name);
    if (!attribute) element.place.Fail(element.tag + " needs the attribute " + name);
    return attribute->value;
}

inline void AllowAttributes(const Markup& element, std::initializer_list<std::string_view> names) {
    for (const auto& attribute : element.attributes) {
        if (std::ranges::find(names, attribute.name) != names.end()) continue;
        element.place.Fail(element.tag + " has no attribute " + attribute.name);
    }
}

/// The asset that an element names, looked for near its file first.
template <Asset T>
std::shared_ptr<T> RequiredAsset(const Markup& element, const std::string& name) {
    auto asset = Assets::Find<T>(name, element.place.file->source);
    if (!asset) element.place.Fail("there is no asset " + name + std::string(T::kExtensions[0]));
    return asset;
}

/// Gives the root of an asset's file, which must have that tag, to `read`.
template <class Read>
auto ReadMarkupFile(const AssetFile& asset, const std::string& tag, Read read) {
    TemplateReader::File file{&asset.source, asset.path};
    ParseMarkup(file, asset.bytes);
    if (file.root.tag != tag) file.root.place.Fail("the file starts with a " + tag);
    return read(file.root);
}

}  // namespace quillmere::engine
