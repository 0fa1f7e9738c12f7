/*
 * Reads template files and expands them into one tree of nodes without includes or parameters.
 * Open parses a file into elements, and Expand copies the root, fills in the arguments and hands
 * it to ReadObject. That expands an include first, then lets Apply lay the element's own
 * attributes, children and overrides over the result. These methods call each other for nested
 * objects, with mOpenIncludes as the chain of files in progress. Attributes keep their place
 * throughout, so a fault found later can still name a file and line.
 */
#include "engine/scene/template_reader.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/scene/assets.h"
#include "engine/scene/markup.h"
#include "engine/scene/template_placement.h"

namespace quillmere::engine {
namespace {

using Attribute = TemplateReader::Attribute;
using Element = TemplateReader::Element;
using Node = TemplateReader::Node;
using Place = TemplateReader::Place;
/// A parameter that was not given and has no default has no value.
using Parameters = std::map<std::string, std::optional<Attribute>, std::less<>>;

// The root has depth 0, so depth 64 passes and 65 fails; this bounds the recursion in Convert.
constexpr int kMaxDepth = 64;

class ElementParser {
public:
    ElementParser(const TemplateReader::File& file, std::string_view text)
        : mFile(file), mText(text) {}

    Element Parse() {
        pugi::xml_document document;
        const auto result = document.load_buffer(mText.data(), mText.size());
        if (!result) PlaceAt(result.offset).Fail(result.description());
        return Convert(document.document_element(), 0);
    }

private:
    /// Offsets only grow, so the lines are counted once.
    Place PlaceAt(std::ptrdiff_t offset) {
        // Convert has to ask in document order, each element before its children; a smaller offset
        // would get the line reached so far.
        for (; mOffset < std::min(offset, std::ssize(mText)); ++mOffset) {
            if (mText[mOffset] == '\n') ++mLine;
        }
        return {&mFile, mLine};
    }

    Element Convert(pugi::xml_node node, int depth) {
        Element element{node.name(), PlaceAt(node.offset_debug())};
        if (depth > kMaxDepth) element.place.Fail("nested too deeply");
        for (const pugi::xml_attribute attribute : node.attributes()) {
            if (element.Find(attribute.name())) {
                element.place.Fail(fmt::format("{} is given twice", attribute.name()));
            }
            element.attributes.push_back({attribute.name(), attribute.value(), element.place});
        }
        for (const pugi::xml_node child : node.children()) {
            // By default pugixml drops comments and blank text, so what is left here is real text.
            if (child.type() != pugi::node_element) element.place.Fail("stray text");
            element.children.push_back(Convert(child, depth + 1));
        }
        return element;
    }

    const TemplateReader::File& mFile;
    std::string_view mText;
    std::ptrdiff_t mOffset = 0;
    int mLine = 1;
};

Parameters BindParameters(const Element& root, const std::vector<Attribute>& arguments) {
    Parameters parameters;
    for (const Element& child : root.children) {
        if (child.tag != "Param") continue;
        const Attribute* name = child.Find("name");
        if (!name) child.place.Fail("a Param needs a name");
        const Attribute* fallback = child.Find("default");
        // A Param without a default is still recorded, so that an argument for it is accepted and
        // Substitute can find it empty.
        parameters[name->value] = fallback ? std::optional(*fallback) : std::nullopt;
    }
    for (const Attribute& argument : arguments) {
        const auto parameter = parameters.find(argument.name);
        if (parameter == parameters.end()) {
            argument.place.Fail(
                fmt::format("{} has no parameter {}", root.place.file->path, argument.name));
        }
        parameter->second = argument;
    }
    return parameters;
}

/// False when the attribute is to be left out.
bool Substitute(Attribute& attribute, const Parameters& parameters) {
    std::string& text = attribute.value;
    for (auto start = text.find('$'); start != std::string::npos; start = text.find('$', start)) {
        auto end = start + 1;
        while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) ++end;
        const auto parameter = parameters.find(text.substr(start + 1, end - start - 1));
        if (parameter == parameters.end()) {
            // An unknown name stays as written, dollar sign included.
            start = end;
            continue;
        }
        // A value that is nothing but the reference can be left out altogether; inside longer
        // text, a missing parameter becomes empty text.
        if (end - start == text.size()) {
            if (!parameter->second) return false;
            // Its references and its faults belong to the file that gave the value.
            attribute.place = parameter->second->place;
        }
        const std::string value = parameter->second ? parameter->second->value : "";
        text.replace(start, end - start, value);
        // Goes past the inserted text, so a $ in it is not expanded again. In "Buy $item now" with
        // Hat for item, start moves from 4 to 7.
        start += value.size();
    }
    return true;
}

void Substitute(Element& element, const Parameters& parameters) {
    std::vector<Attribute> kept;
    for (Attribute& attribute : element.attributes) {
        if (Substitute(attribute, parameters)) kept.push_back(std::move(attribute));
    }
    element.attributes = std::move(kept);
    for (Element& child : element.children) Substitute(child, parameters);
}

// For "Panel/Title" it takes the first child named Panel and looks for Title in that; an empty
// path is the node itself. The reference holds only until the list of children it lies in grows.
Node& Descend(Node& node, std::string_view path, const Place& place) {
    if (path.empty()) return node;
    const auto slash = path.find('/');
    const auto child = std::ranges::find(node.children, path.substr(0, slash), &Node::name);
    if (child == node.children.end()) place.Fail(fmt::format("{} has no {}", node.name, path));
    return Descend(*child, slash == std::string_view::npos ? "" : path.substr(slash + 1), place);
}

// A field can be an attribute or a child element, so a change in either form removes the old one
// in both. A changed list is therefore replaced whole, not extended.
void MergeComponent(Element& component, const Element& changes) {
    const auto isChanged = [&](const std::string& field) {
        return changes.Find(field) ||
               std::ranges::find(changes.children, field, &Element::tag) != changes.children.end();
    };
    std::erase_if(component.attributes, [&](const Attribute& old) { return isChanged(old.name); });
    std::erase_if(component.children, [&](const Element& old) { return isChanged(old.tag); });
    std::ranges::copy(changes.attributes, std::back_inserter(component.attributes));
    std::ranges::copy(changes.children, std::back_inserter(component.children));
}

// Whatever is not named here goes to an include as an argument, so a Param with one of these names
// can get no value from there.
bool IsObjectAttribute(std::string_view name) {
    return name == "name" || name == "slot" || name == "include" || IsPlacementAttribute(name);
}

}  // namespace

void ParseMarkup(TemplateReader::File& file, std::string_view text) {
    file.root = ElementParser(file, text).Parse();
}

void TemplateReader::Place::Fail(std::string_view message) const {
    throw TemplateError(fmt::format("{}:{}: {}", file->path, line, message));
}

const Attribute* Element::Find(std::string_view name) const {
    const auto attribute = std::ranges::find(attributes, name, &Attribute::name);
    return attribute == attributes.end() ? nullptr : &*attribute;
}

Node TemplateReader::Read(AssetSource& source, const std::string& path) {
    return Expand(Open(source, path), {});
}

// Parses a file at its first request and keeps it for later includes. Places hold the address of
// the File, so the entries of mFiles must not move.
const TemplateReader::File& TemplateReader::Open(AssetSource& source, const std::string& path) {
    const auto [entry, isNew] = mFiles.try_emplace({&source, path}, File{&source, path});
    File& file = entry->second;
    if (isNew) ParseMarkup(file, source.Read(path));
    if (file.root.tag != "Object") file.root.place.Fail("a template starts with an Object");
    return file;
}

Node TemplateReader::Expand(const File& file, const std::vector<Attribute>& arguments) {
    // Only files still being expanded are in the list, so a template may appear twice side by side
    // but not inside itself.
    if (std::ranges::count(mOpenIncludes, &file) > 0) file.root.place.Fail("it includes itself");
    mOpenIncludes.push_back(&file);
    // A copy, because another include of the same file may bring other arguments.
    Element root = file.root;
    const Parameters parameters = BindParameters(root, arguments);
    // Apply would take a Param for a component.
    std::erase_if(root.children, [](const Element& child) { return child.tag == "Param"; });
    if (!parameters.empty()) Substitute(root, parameters);
    Node node = ReadObject(root);
    // With no name of its own, "ui/Door.xml" becomes "Door"; a name on the including element is
    // applied later and wins.
    if (!root.Find("name")) node.name = std::filesystem::path(file.path).stem();
    mOpenIncludes.pop_back();
    return node;
}

Node TemplateReader::ReadObject(const Element& element) {
    std::vector<Attribute> arguments;
    for (const Attribute& attribute : element.attributes) {
        if (!IsObjectAttribute(attribute.name)) arguments.push_back(attribute);
    }
    Node node{.name = "Object"};
    if (const Attribute* include = element.Find("include")) {
        AssetSource* source =
            Assets::SourceOf(include->value, kTemplateExtensions, element.place.file->source);
        if (!source) include->place.Fail("there is no template " + include->value);
        node =
            Expand(Open(*source, *source->Locate(include->value, kTemplateExtensions)), arguments);
    } else if (!arguments.empty()) {
        element.place.Fail("an Object has no attribute " + arguments.front().name);
    }
    Apply(element, node);
    return node;
}

void TemplateReader::Apply(const Element& element, Node& node) {
    node.layers.push_back({element.tag, element.place, element.attributes});
    // Only components that were there before are merged into. Without this bound, two of the same
    // tag in a plain Object would become one.
    const auto includedComponents = std::ssize(node.components);
    for (const Element& child : element.children) {
        if (child.tag == "Object") {
            // node.slot is still as the include left it, since this element's own slot is set at
            // the end.
            Descend(node, node.slot, child.place).children.push_back(ReadObject(child));
        } else if (child.tag == "Override") {
            const Attribute* path = child.Find("path");
            if (!path) child.place.Fail("an Override needs a path");
            for (const auto& [name, value, place] : child.attributes) {
                if (name == "path" || name == "name" || IsPlacementAttribute(name)) continue;
                place.Fail("an Override has no attribute " + name);
            }
            // Changes the target at once, so an Override after a rename has to use the new name.
            Apply(child, Descend(node, path->value, child.place));
        } else {
            const auto included = std::span(node.components).first(includedComponents);
            const auto same = std::ranges::find(included, child.tag, &Element::tag);
            if (same == included.end()) {
                node.components.push_back(child);
            } else {
                MergeComponent(*same, child);
            }
        }
    }
    if (const Attribute* name = element.Find("name")) node.name = name->value;
    if (const Attribute* slot = element.Find("slot")) node.slot = slot->value;
}

}  // namespace quillmere::engine
