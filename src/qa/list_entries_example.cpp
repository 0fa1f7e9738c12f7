/*
 * Fills the list entries found below its object with sample data, once on start. Category menus
 * get translated names and one is marked as chosen; chapter rows each get a sample chapter with
 * the user's record for it. Surplus entries on either side are left alone.
 */
#include "qa/list_entries_example.h"

#include <array>
#include <optional>

#include "engine/base/numbers.h"
#include "engine/scene/schema.h"
#include "lobby/pages/list_entries.h"
#include "records/user/progress_data.h"
#include "session/store.h"
#include "ui/text/text_translator.h"

namespace quillmere::qa {

using namespace engine;
using lobby::PreCategoryMenu;
using lobby::PreChapter;

namespace {

constexpr std::array kCategories = {"{lobby_page_total}", "{lobby_page_romance}",
                                    "{lobby_page_drama}"};
// A zero-based index into `kCategories`, so the romance entry is the chosen one.
constexpr int kChosenCategory = 1;
constexpr std::int64_t kDay = 24 * 3600;

// The record is optional because a chapter without any record is a case of its own.
struct ChapterExample {
    PreChapter::Chapter chapter;
    std::optional<records::UserChapterListNewData> record;
};

}  // namespace

QM_COMPONENT(ListEntriesExample);

void ListEntriesExample::Describe(Schema<ListEntriesExample>&) {}

void ListEntriesExample::OnStart() {
    const auto menus = GetObject().GetComponentsInChildren<PreCategoryMenu>();
    for (std::size_t i = 0; i < menus.size() && i < kCategories.size(); ++i) {
        // Menu numbers start at 1, so index 0 becomes menu 1.
        menus[i]->SetCategoryMenu(ui::TextTranslator::Translate(kCategories[i]),
                                  static_cast<int>(i) + 1);
        menus[i]->ChoiceMenu(static_cast<int>(i) == kChosenCategory);
    }

    // Owned, rented, free and waiting, locked: the states of a title's chapters from the first on.
    const std::int64_t now = TruncateToLong(session::Store().serverTimestamp());
    // Dates are set relative to the server's time: at 1,000,000 the rental ends at 1,086,400, a
    // day ahead.
    const ChapterExample chapters[] = {
        {{.number = 1, .hasIllust = true, .illustFill = 1}, {{.possession_date = now - kDay}}},
        {{.number = 2, .hasIllust = true, .illustFill = 0.5f}, {{.rental_end_date = now + kDay}}},
        {{.number = 3, .free = true, .ongoing = true}, {{}}},
        {{.number = 4, .last = true}, std::nullopt},
    };
    const auto rows = GetObject().GetComponentsInChildren<PreChapter>();
    for (std::size_t i = 0; i < rows.size() && i < std::size(chapters); ++i) {
        const auto& [chapter, record] = chapters[i];
        // The pointer leads into the local array and is valid only until `OnStart` returns; the
        // fourth chapter passes null.
        rows[i]->ChapterSetting(chapter, record ? &*record : nullptr);
    }
}

}  // namespace quillmere::qa
