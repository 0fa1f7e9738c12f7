#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/enums.h"
#include "engine/scene/component.h"
#include "records/record.h"

namespace quillmere::engine {
class Animation;
class Button;
class Image;
class ScrollView;
class Sprite;
class Text;
}  // namespace quillmere::engine
namespace quillmere::records {
struct GiftData;
struct GiftListData;
}  // namespace quillmere::records

namespace quillmere::popups {

/// The reward type whose picture a gift's row shows; empty for a gift without items.
std::string GetGiftType(const records::GiftData& gift);
/// How long a gift has left, or that it has expired.
std::string GiftTimeLeft(std::int64_t seconds);

/// One gift of the gift box.
class PreGift final : public engine::Component {
public:
    static void Describe(engine::Schema<PreGift>& s);

    void GiftDataSetting(const records::GiftData& gift);

private:
    void OnEnable() override;

    engine::Ref<engine::Object> btn_Receive;
    engine::Ref<engine::Object> btn_Delete;
    engine::Ref<engine::Image> Image_icon;
    engine::Ref<engine::Text> Text_title;
    engine::Ref<engine::Text> Text_ex;
    engine::Ref<engine::Text> Text_date;
    engine::Ref<engine::Animation> mAni;
};

/// The player's mailbox: gifts to receive one by one or all at once, and expired ones to delete.
class PopGiftBox final : public engine::Component {
public:
    static void Describe(engine::Schema<PopGiftBox>& s);

    void GiftDataCheck();
    /// The bulk buttons, told apart by name.
    void OnClick(engine::Ref<engine::Object> button);
    void OnClick_Reward(int seqUserGift);
    void OnClick_Delete(int seqUserGift, const std::string& title);

    int ReceivableCount() const { return mGiftReceivableNum; }
    int PassedCount() const { return mGiftPassedNum; }

private:
    void OnEnable() override;
    void OnDisable() override;

    void HideRows();
    engine::Task<> GiftListSetting(std::shared_ptr<records::GiftListData> list);
    void GiftReceive(Enums::GiftReceiveType type, int seqUserGift, std::string toast);
    void GiftDelete(int seqUserGift, std::string toast);

    engine::Ref<engine::Object> mContent;
    engine::Ref<engine::Object> mRow;
    engine::Ref<engine::Text> Text_GiftNum;
    engine::Ref<engine::Object> Text_Null;
    /// Lit only while there is a gift that it would receive.
    engine::Ref<engine::Button> mReceiveAll;
    std::shared_ptr<records::GiftListData> mGiftListData;
    int mGiftReceivableNum = 0;
    int mGiftPassedNum = 0;
    /// A receipt or a deletion is on its way: a second tap before its answer would ask again.
    bool mAsking = false;
    /// The build of the rows; a reload stops it before it starts another.
    engine::TaskHandle mBuild;
};

/// One item of a received gift.
class PreGiftIden final : public engine::Component {
public:
    static void Describe(engine::Schema<PreGiftIden>& s);

    void GiftItemSetting(std::string_view name, std::string_view mes,
                         std::shared_ptr<engine::Sprite> icon);

private:
    void OnDisable() override;

    engine::Ref<engine::Image> Image_icon;
    engine::Ref<engine::Text> Text_title;
    engine::Ref<engine::Text> Text_ex;
};

/// What a received gift held.
class PopGiftBoxIden final : public engine::Component {
public:
    static void Describe(engine::Schema<PopGiftBoxIden>& s);

    void PopGiftIdenSetting(const records::GiftData& gift);

private:
    engine::Ref<engine::Text> Text_ment;
    engine::Ref<engine::Object> mContent;
    engine::Ref<engine::Object> mRow;
    engine::Ref<engine::ScrollView> mScroll;
};

}  // namespace quillmere::popups
