/*
 * Declares the popup that shows a group's name above its posters, filled by its caller before it
 * is opened.
 */
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "records/content/lobby_data.h"

namespace quillmere::engine {
class Animation;
class ScrollView;
class Text;
}  // namespace quillmere::engine

namespace quillmere::lobby {

/// Lists all the titles of one group.
class PopTitleDetail final : public engine::Component {
public:
    static void Describe(engine::Schema<PopTitleDetail>& s);

    // The name is a localization key, not the text to show; an empty list leaves no poster
    // visible.
    void TitleDetailSetting(const std::string& groupName,
                            const records::List<records::TitleListData>& titles);

private:
    void OnEnable() override;

    engine::Ref<engine::Animation> mAni;
    engine::Ref<engine::ScrollView> mScrollRect;
    engine::Ref<engine::Object> mContent;
    engine::Ref<engine::Text> Text_Name;
};

}  // namespace quillmere::lobby
