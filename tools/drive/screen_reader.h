#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/fwd.h"

/// What a player could see and touch at this moment. Points are pixels from the lower left.
namespace quillmere::drive {

/// Active, not faded out and at least partly on the screen.
bool IsVisible(const engine::Object& object);

/// Whether an object's path ends in the target. In a target, `//` stands for any number of levels,
/// none included: `Popup_Basic//btnYes`.
bool PathMatches(std::string_view path, std::string_view target);
/// The visible objects with that name, or whose path matches it.
std::vector<engine::Ref<engine::Object>> VisibleObjects(std::string_view name);
/// The objects of the visible labels that contain the text, those that equal it first. "{keys}" are
/// translated; markup and line breaks are ignored.
std::vector<engine::Ref<engine::Object>> VisibleLabels(std::string_view text);

/// A point at which a tap reaches the object, or the control that it belongs to.
std::optional<engine::Vec2> TapPoint(const engine::Object& object);
/// A point at which a tap reaches an area that covers most of the screen, as a story's does.
std::optional<engine::Vec2> BackdropPoint();

/// An indented list of the visible objects, with their places and texts.
std::string DescribeScreen();

}  // namespace quillmere::drive
