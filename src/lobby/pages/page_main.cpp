/*
 * Builds one lobby page by adding a row to mContent for each group that the server's frame gives
 * for its page type. Banner groups gather their banners from the shared store, while other groups
 * are matched to a GroupStyle and left to PreSubGroupThumbnail. The rows are added in the server's
 * order, and a group that has no known template is left out without stopping the rest.
 */
#include "lobby/pages/page_main.h"

#include <map>

#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_view.h"
#include "engine/scene/schema.h"
#include "lobby/pages/banners.h"
#include "lobby/pages/listing.h"
#include "lobby/pages/pre_sub_group_thumbnail.h"
#include "session/cache_data_manager.h"

namespace quillmere::lobby {

using namespace engine;
using records::SubGroupData;
using session::CacheDataManager;

namespace {

const std::map<int, std::string_view> kBannerGroupTemplates = {
    {1, "Prefab_SubGroup_BannerEvent"},
    {2, "Prefab_SubGroup_BannerBic"},
    {3, "Prefab_SubGroup_BannerSmall"},
    {4, "Prefab_SubGroup_BannerMid"},
};

/// Of several tabs for one page, the last counts.
records::List<SubGroupData> GroupsOf(Enums::MainTapPage page) {
    records::List<SubGroupData> groups;
    // The frame may still be missing, and then the page stays without groups.
    const auto frame = CacheDataManager::Instance().mainGroupData;
    if (!frame) return groups;
    for (const auto& tab : frame->mainTabInfo) {
        if (tab->main_tab_group == static_cast<int>(page)) groups = tab->info_list;
    }
    return groups;
}

}  // namespace

QM_COMPONENT(PageMain);

void PageMain::Describe(Schema<PageMain>& s) {
    QM_FIELD(mScrollRect);
    QM_FIELD(mContent);
    QM_FIELD(mPageType);
}

void PageMain::OnEnable() {
    // Stopped first, so that motion left from the last visit does not carry the page away from the
    // position set next.
    mScrollRect->StopMovement();
    mScrollRect->SetVerticalNormalizedPosition(1);
}

// Adds rows without removing earlier ones, so a second call would list the page's groups twice.
void PageMain::PageSetting(Enums::MainTapPage pageType) {
    for (const auto& group : GroupsOf(pageType)) {
        if (group->sub_group_type == EnumName(Enums::MainGroupType::BANNER)) {
            BannerSetting(*group);
        } else {
            ThumbnailSetting(*group);
        }
    }
    Layout::RebuildNow(*mContent);
}

void PageMain::BannerSetting(const SubGroupData& group) {
    // This is a copy, so erasing the other groups' banners leaves the store's list whole.
    auto banners = CacheDataManager::Instance().bannerListData;
    std::erase_if(
        banners, [&](const auto& banner) { return banner->banner_group_id != group.sub_group_id; });
    const auto look = kBannerGroupTemplates.find(group.banner_display_type);
    // Checked before the row is made, so that no empty row is left on the page.
    if (banners.empty() || look == kBannerGroupTemplates.end()) return;
    const auto row = CreateItem(look->second, mContent)->GetComponent<PreSubGroupBanner>();
    row->BannerSetting(banners, group.long_desc);
}

void PageMain::ThumbnailSetting(const SubGroupData& group) {
    const GroupStyle* style = GroupStyle::Find(group.display_type);
    if (!style) return;
    const auto row = CreateItem(style->group, mContent)->GetComponent<PreSubGroupThumbnail>();
    row->ThumbnailSetting(group, *style);
}

}  // namespace quillmere::lobby
