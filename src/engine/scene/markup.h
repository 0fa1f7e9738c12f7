#pragma once

#include "engine/scene/template_reader.h"

namespace quillmere::engine {

/// An XML element that knows its file and line.
using Markup = TemplateReader::Element;

/// Fills `file.root`, whose elements point back to `file`. Throws `TemplateError`.
void ParseMarkup(TemplateReader::File& file, std::string_view text);

/// A component whose child elements in a template are a format of its own, in place of fields.
class MarkupHolder {
public:
    virtual ~MarkupHolder() = default;
    /// After its attributes. What it reads goes into declared fields, so that it is cloned.
    virtual void ReadMarkup(const Markup& component) = 0;
    /// The whole template stands. Throws `std::runtime_error` when it does not fit the component.
    virtual void CheckTemplate() = 0;
};

}  // namespace quillmere::engine
