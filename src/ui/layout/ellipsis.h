#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quillmere::ui {

/// What ends a text that was cut to fit its box.
inline constexpr std::string_view kEllipsis = "…";

/// The longest beginning of `whole` for which `fits` holds with "…" after it, without the spaces
/// and line breaks before the "…" and, in a `styled` text, without a tag that the cut split.
std::string CutWithEllipsis(const std::string& whole, bool styled,
                            const std::function<bool(const std::string&)>& fits);

}  // namespace quillmere::ui
