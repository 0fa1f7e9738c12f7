/*
 * Shows one page of the prologue popup: a picture, and on the page that gets `TitleInfoSetting`,
 * the title's details and tags. Activation blanks the page, so its owner has to fill it
 * afterwards. Hiding it drops the picture and switches the tag slots off, which makes the object
 * ready for another title. Pictures arrive through a task that reports success or failure to the
 * caller.
 */
#include "lobby/title/pre_prologue.h"

#include "core/util/ugui_util.h"
#include "engine/base/format.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "records/content/lobby_data.h"
#include "records/content/title_data.h"
#include "session/cache_data_manager.h"
#include "session/delivery/file_down_manager.h"
#include "ui/text/wording.h"

namespace quillmere::lobby {
namespace {

using namespace engine;
using session::CacheDataManager;

// Added to the width of every tag in a row, the last one included.
constexpr float kTagGap = 30;

/// Tags that the catalogue does not know are left out.
std::vector<std::string> HashTags(const records::TitleData& title) {
    const auto& store = CacheDataManager::Instance();
    std::vector<std::string> tags;
    for (const int id : title.subTag) {
        if (const auto tag = store.GetTagData(id)) {
            tags.push_back(Format("#{0}", store.GetLocalizationData(tag->name)));
        }
    }
    return tags;
}

}  // namespace

QM_COMPONENT(PrePrologue);

void PrePrologue::Describe(Schema<PrePrologue>& s) {
    QM_FIELD(Image_Prologue);
    QM_FIELD(mInfo);
    QM_FIELD(Text_Title);
    QM_FIELD(Text_Summary);
    QM_FIELD(Text_Chapter);
    QM_FIELD(Text_Comp);
    QM_FIELD(Text_Publish);
    QM_FIELD(mPoint);
    QM_FIELD(mContentTag_1);
    QM_FIELD(mContentTag_2);
    QM_FIELD(mImageSize);
}

void PrePrologue::OnEnable() {
    // The image stays disabled until `LoadPicture` has a texture for it.
    Image_Prologue->SetEnabled(false);
    for (const auto& label : {Text_Title, Text_Summary, Text_Chapter, Text_Comp, Text_Publish}) {
        label->SetText("");
    }
    for (const auto& part : {mPoint, mInfo, mContentTag_1, mContentTag_2}) part->SetActive(false);
}

void PrePrologue::OnDisable() {
    // Hiding the popup disables its pages too. Clearing the page's own flag keeps it off at the
    // next opening unless `ShowPages` activates it.
    SetActive(false);
    // An empty texture is also what lets `PrologueSetting` load again.
    Image_Prologue->SetTexture(nullptr);
    for (const auto& row : {mContentTag_1, mContentTag_2}) {
        // `FillTagRow` switches on the slots it needs and leaves the rest alone, so leftovers of a
        // longer tag list have to go here.
        for (const auto& slot : row->Children()) slot->SetActive(false);
    }
}

void PrePrologue::PrologueSetting(const std::string& url, const std::string& crc,
                                  CallBackManager::CallBackBool callBack) {
    // Neighbouring pages ask for the same picture repeatedly while the player turns pages; one
    // that is already there is reported at once.
    if (Image_Prologue->GetTexture()) return callBack(true);
    // A task ends when the page is hidden, so a late picture never lands on another title's page.
    StartTask(LoadPicture(url, crc, std::move(callBack)));
}

// The strings are taken by value because the coroutine outlives the call that passed them.
Task<> PrePrologue::LoadPicture(std::string url, std::string crc,
                                CallBackManager::CallBackBool callBack) {
    Future<std::shared_ptr<Texture>> picture;
    session::FileDownManager::Instance().GetImageLoad(url, crc, picture.Setter());
    const auto texture = co_await picture;
    if (texture) {
        Image_Prologue->SetTexture(texture);
        Image_Prologue->SetEnabled(true);
    }
    // Failure is reported as well, since the popup waits for an answer before it shows itself. The
    // texture is still empty then, so a later page change tries again.
    callBack(texture != nullptr);
}

void PrePrologue::TitleInfoSetting(int seqTitle) {
    const auto& store = CacheDataManager::Instance();
    const auto title = store.GetTitleData(seqTitle);
    if (!title) return;

    mInfo->SetActive(true);
    Text_Title->SetText(store.GetLocalizationData(title->localization_name));
    Text_Summary->SetText(store.GetLocalizationData(title->short_summary));
    Text_Publish->SetText(UGUIUtil::GetDay(title->publish_day, 1));

    // A `publish_day` of "comp" selects the other chapter wording and hides `Text_Comp` and
    // `mPoint`.
    const bool running = title->publish_day != "comp";
    Text_Chapter->SetText(
        ui::Phrase(running ? "{Text_mes_60}" : "{Text_mes_59}", title->possible_play));
    Text_Comp->SetLocalizedText("{Text_mes_61}");
    Text_Comp->SetActive(running);
    mPoint->SetActive(running);

    const auto tags = HashTags(*title);
    // Only a tag too wide for the first row moves on to the second; there is no third.
    if (const auto overflow = FillTagRow(*mContentTag_1, tags, 0)) {
        FillTagRow(*mContentTag_2, tags, *overflow);
    }
}

// Returns the index of the first tag that did not fit, for the next row to start with. With
// `mImageSize` 600 and tags 180, 200 and 190 wide, the sum runs 210, 440, 660, so the third slot
// is switched off again and 2 is returned.
std::optional<std::size_t> PrePrologue::FillTagRow(Object& row,
                                                   const std::vector<std::string>& tags,
                                                   std::size_t first) const {
    row.SetActive(first < tags.size());
    std::size_t next = first;
    float width = 0;
    for (const auto& slot : row.Children()) {
        if (next == tags.size()) break;
        slot->SetActive(true);
        slot->Child(0)->GetComponent<Text>()->SetText(tags[next]);
        // The text has just changed, so the slot must be laid out before its width is read.
        Layout::RebuildNow(*slot);
        width += slot->GetTransform().Size().x + kTagGap;
        if (width >= mImageSize) {
            slot->SetActive(false);
            Layout::RebuildNow(row);
            return next;
        }
        ++next;
    }
    Layout::RebuildNow(row);
    // Also reached when the row runs out of slots; the tags left over are then not shown.
    return std::nullopt;
}

}  // namespace quillmere::lobby
