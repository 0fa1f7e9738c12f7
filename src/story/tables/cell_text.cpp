#include "story/tables/cell_text.h"

#include <string_view>
#include <utility>

#include "engine/base/strings.h"

namespace quillmere::tables {
namespace {

/// In this order, so that "&amp;lt;" is undone only once.
constexpr std::pair<std::string_view, std::string_view> kEscapes[] = {
    {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}, {"&quot;", "\""}, {"&apos;", "'"}, {"\\n", "\n"}};

}  // namespace

std::string DecodeCellText(std::string text) {
    for (const auto& [escape, character] : kEscapes)
        text = engine::Replace(text, escape, character);
    return text;
}

}  // namespace quillmere::tables
