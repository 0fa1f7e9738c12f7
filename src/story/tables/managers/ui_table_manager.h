#pragma once

#include <optional>
#include <string>

#include "core/singleton.h"
#include "engine/base/math.h"
#include "story/tables/xml_parser.h"

namespace quillmere::tables {

/// The places and colours that a title gives the elements of one command template.
struct UITable {
    static const RowType& Type();

    std::string key;
    std::optional<std::string> str;  ///< element,x,y,hexColor/...
};

class UITableManager final : public core::Singleton<UITableManager> {
public:
    bool InitializeFromAssetBundle();
    void ReleaseManager() { mUIInfoList.clear(); }

    std::shared_ptr<UITable> GetUIInfo(std::string_view key) const;
    /// (0, 0) when the element has none.
    engine::Vec2 Get_Pos(std::string_view key, std::string_view name) const;
    /// Black for an unknown key or an unreadable entry, white for an unknown element.
    engine::Color Get_Color(std::string_view key, std::string_view name,
                            bool zeroAlpha = false) const;
    std::string Get_HexColor(std::string_view key, std::string_view name) const;

private:
    Rows<UITable> mUIInfoList;
};

}  // namespace quillmere::tables
