/*
 * Turns a template file into objects with their components filled in. The reader first expands it
 * into a node tree, and BuildShape makes the objects and components of that tree. Fields are read
 * only afterwards, so a reference may point to an object further down. A field's parser can call
 * back to resolve objects and bindings, starting from mHolder and mPlace, which must be current by
 * then. One builder serves one build, as mNodes and mUnread point into the tree that Build holds.
 */
#include "engine/scene/template_builder.h"

#include <fmt/format.h>
#include <deque>

#include "engine/base/strings.h"
#include "engine/scene/markup.h"
#include "engine/scene/schema.h"
#include "engine/scene/template_placement.h"
#include "engine/scene/tree.h"

namespace quillmere::engine {
namespace {

template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
    throw std::runtime_error(fmt::format(format, std::forward<Args>(args)...));
}

Component* ComponentOfKind(const Object& object, std::string_view kind) {
    for (const auto& component : object.RawComponents()) {
        if (component->Type()->Is(kind)) return component.get();
    }
    return nullptr;
}

/// Removes what stands before the first `separator` from `text`, and returns it.
std::optional<std::string_view> TakeUpTo(std::string_view& text, char separator) {
    const auto at = text.find(separator);
    if (at == std::string_view::npos) return std::nullopt;
    return std::exchange(text, text.substr(at + 1)).substr(0, at);
}

void CheckTemplate(Component& component, const Markup& element) {
    try {
        if (auto* holder = dynamic_cast<MarkupHolder*>(&component)) holder->CheckTemplate();
    } catch (const std::runtime_error& error) {
        element.place.Fail(error.what());
    }
}

}  // namespace

Object& TemplateBuilder::Load(AssetSource& source, const std::string& path) {
    // Known to the source before its fields are read, so templates may refer to each other.
    Ref<Object>& root = source.mTemplates[path];
    // Each build gets a fresh builder, so a Load started while a field is being read leaves the
    // outer mHolder and mPlace alone.
    return root ? *root : TemplateBuilder().Build(source, path, root);
}

Object& TemplateBuilder::BuildOnce(AssetSource& source, const std::string& path) {
    Ref<Object> root;
    // The source's mTemplates does not learn of this object, so a template that refers to its own
    // path gets the source's copy instead.
    return TemplateBuilder().Build(source, path, root);
}

Object& TemplateBuilder::Build(AssetSource& source, const std::string& path, Ref<Object>& root) {
    const Node node = mReader.Read(source, path);
    root = Tree::Current().NewObject(node.name, Tree::Current().Library());
    try {
        BuildShape(node, *root);
        for (const auto& [component, element] : mUnread) {
            mHolder = &component->GetObject();
            // A copy, since enabled is handled here for every component and ReadRecord would look
            // it up as a field.
            Element fields = *element;
            if (const auto* enabled = element->Find("enabled")) {
                bool value = true;
                ReadAttribute(*enabled, FieldTypeOf<bool>(), &value);
                component->SetEnabled(value);
                std::erase_if(fields.attributes, [](const auto& a) { return a.name == "enabled"; });
            }
            auto* holder = dynamic_cast<MarkupHolder*>(component);
            // The children are markup for ReadMarkup, which gets the original element once the
            // attributes have been read.
            if (holder) fields.children.clear();
            ReadRecord(fields, component->Type()->fields, component);
            if (holder) holder->ReadMarkup(*element);
        }
        // A second pass, so that a check may rely on the fields of other components too.
        for (const auto& [component, element] : mUnread) CheckTemplate(*component, *element);
    } catch (...) {
        root->DestroyImmediate();
        throw;
    }
    return *root;
}

void TemplateBuilder::BuildShape(const Node& node, Object& object) {
    mNodes[&object] = &node;
    // Layers run from the innermost include outwards, so the outer file's value is applied last
    // and wins.
    for (const Element& layer : node.layers) ApplyPlacement(layer, object);
    for (const Element& element : node.components) {
        const ComponentType* type = ComponentType::Find(element.tag);
        if (!type) element.place.Fail("there is no component " + element.tag);
        object.Attach(type->create());
        mUnread.emplace_back(object.RawComponents().back().get(), &element);
    }
    for (const Node& child : node.children) BuildShape(child, *Object::Create(child.name, object));
}

void TemplateBuilder::ReadRecord(const Element& element, const std::vector<Field>& fields,
                                 void* owner) {
    const auto fieldNamed = [&](const std::string& name, const Place& place) -> const Field& {
        const Field* field = FindField(fields, name);
        if (!field) place.Fail(fmt::format("{} has no field {}", element.tag, name));
        return *field;
    };
    for (const auto& attribute : element.attributes) {
        const Field& field = fieldNamed(attribute.name, attribute.place);
        ReadAttribute(attribute, *field.type, field.locate(owner));
    }
    for (const Element& child : element.children) {
        const Field& field = fieldNamed(child.tag, child.place);
        ReadElement(child, *field.type, field.locate(owner));
    }
}

// A record is tested for first, so a field of its own named value is read as a field. Otherwise a
// value attribute is parsed as text, and what remains has to be a list, whose old items are
// replaced.
void TemplateBuilder::ReadElement(const Element& element, const FieldType& type, void* value) {
    if (type.fields) return ReadRecord(element, type.fields(), value);
    if (const auto* text = element.Find("value")) return ReadAttribute(*text, type, value);
    if (!type.item) element.place.Fail(element.tag + " needs a value");
    type.clear(value);
    for (const Element& item : element.children) ReadElement(item, *type.item, type.append(value));
}

void TemplateBuilder::ReadAttribute(const TemplateReader::Attribute& attribute,
                                    const FieldType& type, void* value) {
    // Set before parsing, because ResolveObject and Source look names up relative to this
    // attribute's file. For a value passed as an argument, that is the file which gave it.
    mPlace = attribute.place;
    if (!type.parse) mPlace.Fail(attribute.name + " is a record, which is written as an element");
    try {
        type.parse(value, attribute.value, *this);
    } catch (const std::runtime_error& error) {
        attribute.place.Fail(fmt::format("{}: {}", attribute.name, error.what()));
    }
}

// "@" is the holder itself, and a name without @ is a template. "@Panel" is the nearest object of
// that name, and "@Panel/Title" is what Find gives for "Title" in the nearest Panel that has one.
Object& TemplateBuilder::ResolveObject(std::string_view text) {
    if (text == "@") return *mHolder;
    if (!text.starts_with('@')) {
        AssetSource* source = Assets::SourceOf(text, kTemplateExtensions, Source());
        if (!source) Fail("there is no template {}", text);
        return Load(*source, *source->Locate(text, kTemplateExtensions));
    }
    std::string_view rest = text.substr(1);
    const auto first = TakeUpTo(rest, '/');
    const auto matches = [&](Object& object) {
        return first ? object.Name() == *first && object.Find(rest) : object.Name() == rest;
    };
    // Objects that the current file wrote or overrode come first, even if one from another file is
    // nearer.
    Object* found =
        Nearest([&](Object& object) { return matches(object) && IsWrittenHere(object); });
    if (!found) found = Nearest(matches);
    if (!found) Fail("there is no object {}", text);
    return first ? *found->Find(rest) : *found;
}

bool TemplateBuilder::IsWrittenHere(const Object& object) const {
    // An included root has a layer from its own file and one from the including file, so it counts
    // as written in both.
    return std::ranges::any_of(mNodes.at(&object)->layers, [&](const Element& layer) {
        return layer.place.file == mPlace.file;
    });
}

// Searches the holder's subtree breadth first, then its parent's without the part already seen,
// and so on upwards. With A over B and C, and a childless B as the holder, the order is B, A, C.
Object* TemplateBuilder::Nearest(const Accept& accept) const {
    const Object* searched = nullptr;
    for (Object* scope = mHolder; scope; searched = scope, scope = scope->RawParent()) {
        for (std::deque<Object*> queue{scope}; !queue.empty(); queue.pop_front()) {
            if (accept(*queue.front())) return queue.front();
            for (const auto& child : queue.front()->RawChildren()) {
                if (child.get() != searched) queue.push_back(child.get());
            }
        }
    }
    return nullptr;
}

std::vector<Binding> TemplateBuilder::ResolveBindings(std::string_view text, bool eventHasValue) {
    std::vector<Binding> bindings;
    for (const auto& call : Split(text, ';')) {
        if (!IsBlank(call)) bindings.push_back(ResolveBinding(Trim(call), eventHasValue));
    }
    return bindings;
}

// "@Door:Animator.Play(open)" splits at the bracket into "@Door:Animator.Play" and "open)", then
// at the colon. The bracket goes first so that a colon inside the constant is not taken for the
// end of a target.
Binding TemplateBuilder::ResolveBinding(std::string_view text, bool eventHasValue) {
    Binding binding;
    std::string_view call = text;
    std::optional<std::string> constant;
    if (const auto head = TakeUpTo(text, '(')) {
        if (!text.ends_with(')')) Fail("{} lacks its closing bracket", call);
        call = *head;
        if (text.size() > 1) constant = text.substr(0, text.size() - 1);
    }
    if (const auto target = TakeUpTo(call, ':')) binding.object = ResolveObject(*target);
    // SetActive on a given target has no component behind it, so method stays null and its value
    // is treated as a bool below.
    if (!binding.object || call != "SetActive") ResolveMethod(binding, call);

    const auto takes = binding.method ? binding.method->takes : Method::Takes::Value;
    if (takes == Method::Takes::Object) {
        binding.constant = Ref(constant ? &ResolveObject(*constant) : mHolder);
    } else if (takes == Method::Takes::Nothing) {
        if (constant) Fail("{} takes no value", call);
    } else if (constant) {
        if (binding.method) {
            binding.method->checkConstant(*constant);
        } else {
            // The result is dropped: converting only rejects a bad constant while the template is
            // built, and the binding keeps the text.
            detail::ConvertArgument<bool>(*constant);
        }
        binding.constant = *constant;
    } else if (!eventHasValue) {
        Fail("{} needs a value", call);
    }
    return binding;
}

void TemplateBuilder::ResolveMethod(Binding& binding, std::string_view call) {
    const auto kind = TakeUpTo(call, '.');
    if (!kind) Fail("{} is not of the form Type.Method", call);
    const auto carries = [&](Object& object) { return ComponentOfKind(object, *kind) != nullptr; };
    // A given target is the only candidate. Otherwise the holder and its ancestors are tried
    // before Nearest looks through the tree around them, so an enclosing component beats one on a
    // child or sibling.
    Object* carrier = binding.object.Get();
    if (!carrier) {
        carrier = mHolder;
        while (carrier && !carries(*carrier)) carrier = carrier->RawParent();
        if (!carrier) carrier = Nearest(carries);
    }
    if (!carrier || !carries(*carrier)) Fail("there is no {} to call", *kind);
    binding.component = ComponentOfKind(*carrier, *kind);
    binding.method = binding.component->Type()->FindMethod(call);
    if (!binding.method) Fail("{} has no method {}", *kind, call);
}

}  // namespace quillmere::engine
