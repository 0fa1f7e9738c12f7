#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace quillmere::engine {
class Image;
class Sprite;
class Text;
}  // namespace quillmere::engine
namespace quillmere::records {
struct UserChapterListNewData;
}

namespace quillmere::lobby {

/// One entry of a menu of categories: a name, or a pair of pictures.
class PreCategoryMenu final : public engine::Component {
public:
    static void Describe(engine::Schema<PreCategoryMenu>& s);

    void SetCategoryMenu(std::string name, int seqCategory);
    void ChoiceMenu(bool chosen);
    int GetSeqCategory() const { return mSeq_Cateogry; }

private:
    void ShowName(bool chosen);

    engine::Ref<engine::Text> Text_Name;
    engine::Ref<engine::Object> Arrow;
    engine::Ref<engine::Object> mEvent_Free;
    engine::Ref<engine::Image> mUpdate_icon;
    engine::Ref<engine::Image> mEpisode;
    // Each holds the chosen sprite, then the other one.
    std::vector<std::shared_ptr<engine::Sprite>> spEpisode;
    std::vector<std::shared_ptr<engine::Sprite>> spUpdate;

    int mSeq_Cateogry = 0;
    std::string strName;
};

/// One row of a list of chapters.
class PreChapter final : public engine::Component {
public:
    struct Chapter {
        int number = 0;
        bool free = false;
        bool ongoing = false;
        bool last = false;
        bool hasIllust = false;
        /// The collected share of its illustrations.
        float illustFill = 0;
    };

    static void Describe(engine::Schema<PreChapter>& s);

    /// `userChapter` is null for a chapter that the player has never opened.
    void ChapterSetting(const Chapter& chapter, const records::UserChapterListNewData* userChapter);

private:
    engine::Ref<engine::Object> Image_ing;
    engine::Ref<engine::Image> Image_Chapter;
    engine::Ref<engine::Image> Image_Illust;
    engine::Ref<engine::Image> Image_line;
    engine::Ref<engine::Text> Text_chapterNum;
    engine::Ref<engine::Object> ob_Illust;
    /// Locked, rented or free, owned.
    std::vector<std::shared_ptr<engine::Sprite>> sp_chapter;
};

}  // namespace quillmere::lobby
