#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/call_back_manager.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class RawImage;
class Text;
}  // namespace quillmere::engine

namespace quillmere::lobby {

/// One page of a prologue. Once hidden it is blank, ready for the next title.
class PrePrologue final : public engine::Component {
public:
    static void Describe(engine::Schema<PrePrologue>& s);

    /// The callback hears whether there is a picture, unless the page is hidden before that.
    void PrologueSetting(const std::string& url, const std::string& crc,
                         CallBackManager::CallBackBool callBack);
    /// Lays the title's details over the picture.
    void TitleInfoSetting(int seqTitle);

private:
    void OnEnable() override;
    void OnDisable() override;

    engine::Task<> LoadPicture(std::string url, std::string crc,
                               CallBackManager::CallBackBool callBack);
    /// Returns the index of the tag that made the row too wide, if one did.
    std::optional<std::size_t> FillTagRow(engine::Object& row, const std::vector<std::string>& tags,
                                          std::size_t first) const;

    engine::Ref<engine::RawImage> Image_Prologue;
    engine::Ref<engine::Object> mInfo;
    engine::Ref<engine::Text> Text_Title;
    engine::Ref<engine::Text> Text_Summary;
    engine::Ref<engine::Text> Text_Chapter;
    engine::Ref<engine::Text> Text_Comp;
    engine::Ref<engine::Text> Text_Publish;
    engine::Ref<engine::Object> mPoint;
    engine::Ref<engine::Object> mContentTag_1;
    engine::Ref<engine::Object> mContentTag_2;
    /// The width at which a row of tags is full.
    float mImageSize = 460;
};

}  // namespace quillmere::lobby
