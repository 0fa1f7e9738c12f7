#pragma once

#include <string_view>

#include "engine/scene/template_reader.h"

namespace quillmere::engine {

/// Whether a template's `Object` has such an attribute for its place or its state.
bool IsPlacementAttribute(std::string_view name);

/// Applies those attributes of an element, in an order that does not depend on how they are
/// written.
void ApplyPlacement(const TemplateReader::Element& element, Object& object);

}  // namespace quillmere::engine
