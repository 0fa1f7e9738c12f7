#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/fwd.h"

namespace quillmere::engine {

inline constexpr std::string_view kTemplateExtensions[] = {".xml"};

/// A fault in a template. The message starts with the file and the line.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads a template file and works its includes, parameters and overrides in, leaving a plain
/// description of objects. Private to engine/scene.
class TemplateReader {
public:
    struct File;
    struct Place {
        const File* file = nullptr;
        int line = 0;

        [[noreturn]] void Fail(std::string_view message) const;
    };
    struct Attribute {
        std::string name;
        std::string value;
        Place place;
    };
    struct Element {
        std::string tag;
        Place place;
        std::vector<Attribute> attributes;
        std::vector<Element> children;

        const Attribute* Find(std::string_view name) const;
    };
    struct File {
        AssetSource* source;
        std::string path;
        Element root;
    };
    struct Node {
        std::string name;
        std::string slot;
        /// Object attributes of each file that had a say, the innermost include first.
        std::vector<Element> layers;
        std::vector<Element> components;
        std::vector<Node> children;
    };

    /// The result points into this reader.
    Node Read(AssetSource& source, const std::string& path);

private:
    const File& Open(AssetSource& source, const std::string& path);
    Node Expand(const File& file, const std::vector<Attribute>& arguments);
    Node ReadObject(const Element& element);
    void Apply(const Element& element, Node& node);

    std::map<std::pair<AssetSource*, std::string>, File> mFiles;
    std::vector<const File*> mOpenIncludes;
};

}  // namespace quillmere::engine
