#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton.h"

namespace quillmere::tables {
struct SpineCharacterTable;
}

namespace quillmere::action {

/// The running action title's characters.
class Data_Character final : public core::Singleton<Data_Character> {
public:
    bool InitializeFromAssetBundle();
    /// Null when there is no such row.
    std::shared_ptr<tables::SpineCharacterTable> GetCharacterData(int idx) const;

    /// The character of each name token, such as "@NAME101".
    std::map<std::string, int> mNameDic;

private:
    std::vector<std::shared_ptr<tables::SpineCharacterTable>> mRows;
};

}  // namespace quillmere::action
