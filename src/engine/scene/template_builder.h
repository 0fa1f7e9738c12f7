#pragma once

#include <unordered_map>

#include "engine/scene/field.h"
#include "engine/scene/template_reader.h"

namespace quillmere::engine {

/// Makes the inactive objects that a template file describes. Both calls throw `TemplateError`.
class TemplateBuilder final : private FieldContext {
public:
    /// The source's own copy, built on first use and kept as long as the source.
    static Object& Load(AssetSource& source, const std::string& path);
    /// A copy for the caller to move into the world.
    static Object& BuildOnce(AssetSource& source, const std::string& path);

private:
    using Element = TemplateReader::Element;
    using Node = TemplateReader::Node;
    using Place = TemplateReader::Place;
    using Accept = std::function<bool(Object&)>;

    Object& Build(AssetSource& source, const std::string& path, Ref<Object>& root);
    void BuildShape(const Node& node, Object& object);
    void ReadRecord(const Element& element, const std::vector<Field>& fields, void* owner);
    void ReadElement(const Element& element, const FieldType& type, void* value);
    void ReadAttribute(const TemplateReader::Attribute& attribute, const FieldType& type,
                       void* value);

    Object& ResolveObject(std::string_view text) override;
    std::vector<Binding> ResolveBindings(std::string_view text, bool eventHasValue) override;
    AssetSource* Source() override { return mPlace.file->source; }
    Binding ResolveBinding(std::string_view text, bool eventHasValue);
    void ResolveMethod(Binding& binding, std::string_view call);
    Object* Nearest(const Accept& accept) const;
    bool IsWrittenHere(const Object& object) const;

    TemplateReader mReader;
    std::unordered_map<const Object*, const Node*> mNodes;
    std::vector<std::pair<Component*, const Element*>> mUnread;
    /// The object, and the place in its file, whose field is being read.
    Object* mHolder = nullptr;
    Place mPlace;
};

}  // namespace quillmere::engine
