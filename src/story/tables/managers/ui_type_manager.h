#pragma once

#include <string>

#include "core/singleton.h"
#include "story/tables/xml_parser.h"

namespace quillmere::tables {

struct StoryContentUIType {
    static const RowType& Type();

    int TitleSeq = 0;
    int FpcType = 0;
    int TpcType = 0;
    int PhoneType = 0;
    std::string ChoiceParticleType;
};

/// The style variants that titles choose.
class UITypeManager final : public core::Singleton<UITypeManager> {
public:
    bool InitializeFromAssetBundle();
    void ReleaseManager() { mUIType.clear(); }

    /// A capital letter; "A" unless the title says otherwise.
    std::string GetChoiceParticleType(int seqTitle) const;

private:
    Rows<StoryContentUIType> mUIType;
};

}  // namespace quillmere::tables
