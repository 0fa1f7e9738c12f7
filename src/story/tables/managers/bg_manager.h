#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "story/tables/xml_parser.h"

namespace quillmere::tables {

/// A background: a stack of layers that a script row names by number.
struct BGGroupTable : TableBase {
    static const RowType& Type();

    int idx = kNotSetNumber;
    std::string name = kNotSet;
    std::string layer = kNotSet;  ///< name,type,posX,posY,hexColor/..., from the bottom up
    int isWide = kNotSetNumber;
    std::string isFlip = kNotSet;  ///< 1 mirrors the group; 2,name/... only those layers
};

/// One entry of a group's `layer` cell.
struct BGLayerTable : TableBase {
    static constexpr int kImage = 0;
    static constexpr int kColor = 1;
    static constexpr int kParticle = 2;
    static constexpr int kCameraEffect = 3;

    std::string name = kNotSet;  ///< A sprite, or for particles a template.
    int type = kNotSetNumber;
    int posX = kNotSetNumber;
    int posY = kNotSetNumber;
    std::string hexColor = kNotSet;
};

/// The background groups of the title, or of its closet.
class BgManager final : public core::Singleton<BgManager> {
public:
    /// False for a missing table, a bad layer or a repeated group; the groups before it stay.
    bool InitializeFromAssetBundle(std::string_view fileName);
    void ReleaseManager();

    /// The text must be the group's number exactly: "07" finds nothing.
    std::vector<BGLayerTable> GetBGLayer(std::string_view groupIdx) const;
    /// Whether the group has layers and the assets of all of them are there.
    bool isValidIndex(std::string_view groupIndex) const;
    /// The first valid group in the table's order.
    std::optional<std::string> FirstValidIndex() const;

    bool IsWide(std::string_view idx) const;
    /// The flip mode, or -2. The integer forms take group 0 for no group.
    int IsFlip(std::string_view idx) const;
    int IsFlip(int idx) const;
    /// The layers that mode 2 mirrors; empty when the group names none.
    std::vector<std::string> GetFlips(std::string_view idx) const;
    std::vector<std::string> GetFlips(int idx) const;

private:
    std::shared_ptr<BGGroupTable> FindGroup(std::string_view idx) const;

    Rows<BGGroupTable> mBgGroupTableList;
    std::map<std::string, std::vector<BGLayerTable>, std::less<>> mBgGroupTable;
};

}  // namespace quillmere::tables
