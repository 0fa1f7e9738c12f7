#pragma once

#include "core/enums.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class ScrollView;
}
namespace quillmere::records {
struct SubGroupData;
}

namespace quillmere::lobby {

/// One page of the lobby. It builds its groups from the server's lobby frame when first shown.
class PageMain final : public engine::Component {
public:
    static void Describe(engine::Schema<PageMain>& s);

    void PageSetting(Enums::MainTapPage pageType);
    void BannerSetting(const records::SubGroupData& group);
    void ThumbnailSetting(const records::SubGroupData& group);

private:
    void OnStart() override { PageSetting(mPageType); }
    void OnEnable() override;

    engine::Ref<engine::ScrollView> mScrollRect;
    engine::Ref<engine::Object> mContent;
    Enums::MainTapPage mPageType = Enums::MainTapPage::Total;
};

}  // namespace quillmere::lobby
