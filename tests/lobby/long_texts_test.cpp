// A text from the server may be of any length: the rows and boxes that show one keep their size,
// and their labels keep it inside them, cut with "…".
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/scene/assets.h"
#include "engine/text/text.h"
#include "support/engine/pixels.h"
#include "support/screens/lobby_test.h"

namespace quillmere::test {
namespace {

using namespace engine;

std::string LongText() {
    std::string text;
    while (text.size() < 10'000) text += "A very long line from the server. 서버의 긴 글. ";
    return text;
}

/// The text as it is drawn, on the screen: as wide as the label at most, and as tall as its lines,
/// placed as the label aligns them.
Rect Drawn(Text& label) {
    const Vec2 drawn = label.Generate().Extents() / label.GenerationSettings().scaleFactor;
    const Rect box = ScreenRect(label.GetObject());
    const float scale = box.height / std::max(label.GetTransform().Size().y, 1.f);
    const float height = drawn.y * scale;
    const int row = static_cast<int>(label.GetAlignment()) / 3;  // upper, middle, lower
    const float bottom = row == 0   ? box.y + box.height - height
                         : row == 1 ? box.y + (box.height - height) / 2
                                    : box.y;
    return {box.x, bottom, drawn.x * scale, height};
}

/// Whether the drawn text runs past its label's width, or out of the row.
bool Overflows(Text& label, const Rect& row) {
    const Rect drawn = Drawn(label);
    const Rect box = ScreenRect(label.GetObject());
    return drawn.width > box.width + 1 || drawn.y < row.y - 1 ||
           drawn.y + drawn.height > row.y + row.height + 1;
}

/// A part by its name, or by its path from a part of that name.
Ref<Object> Part(const Object& row, std::string_view name) {
    const auto slash = name.find('/');
    if (slash == std::string_view::npos) return row.FindDeep(name);
    const Ref<Object> head = row.FindDeep(name.substr(0, slash));
    return head ? head->Find(name.substr(slash + 1)) : Ref<Object>();
}

class LongTexts : public LobbyTest {};

TEST_F(LongTexts, EveryRowKeepsItsSizeAndItsServerTextsInsideTheirLabels) {
    const struct {
        std::string_view row;
        std::vector<std::string_view> labels;
        /// As the screen that lays it out gives it.
        Vec2 size{0};
    } rows[] = {
        {"lobby/PosterTile", {"Name"}, {200, 366}},
        {"lobby/TitleBanner", {"Tagline"}, {656, 360}},
        {"lobby/GroupHeading", {"GroupName"}, {720, 88}},
        {"lobby/EventTile", {"Label"}},
        {"popups/MissionRow", {"Name", "Desc"}},
        {"popups/MissionMainRow", {"Name", "Desc"}},
        {"popups/GiftRow", {"Text_title", "Text_ex"}},
        {"popups/GiftIdenRow", {"Text_title", "Text_ex"}},
        {"popups/NoticeRow", {"Text_title"}, {656, 128}},
        {"popups/ConnectRow", {"Desc/Label"}},
        {"shop/TicketPack", {"Name"}},
        {"shop/PremiumItem", {"Label"}},
        {"shop/OfferwallSlot", {"Quest"}},
        {"popups/SaleCard", {"Text_title", "Text_summary"}, {656, 200}},
        {"popups/SnsButton", {"Name", "Reward"}, {656, 112}},
        {"New/Prefab/MissionGroup/MissionBoard", {"Desc"}},
    };
    const std::string text = LongText();
    for (const auto& [path, names, given] : rows) {
        SCOPED_TRACE(path);
        const Ref<Object> row = Instantiate(std::string(path), mCanvas);
        if (given.x > 0) row->GetTransform().SetSize(given);
        row->SetActive(true);
        RunFor(0.2f);
        Canvas::ForceUpdate();
        const Vec2 size = row->GetTransform().Size();
        for (const std::string_view name : names) {
            ASSERT_TRUE(Part(*row, name)) << name;
            Part(*row, name)->GetComponent<Text>()->SetText(text);
        }
        RunFor(0.2f);
        Canvas::ForceUpdate();

        EXPECT_EQ(row->GetTransform().Size(), size);
        std::string shot(path);
        std::ranges::replace(shot, '/', '_');
        SaveShot(RenderScreen(), "long_text_" + shot);
        for (const std::string_view name : names) {
            Text& label = *Part(*row, name)->GetComponent<Text>();
            EXPECT_FALSE(Overflows(label, ScreenRect(*row))) << name;
            EXPECT_TRUE(label.GetText().ends_with("…")) << name;
        }
        // A short text that follows shows whole.
        for (const std::string_view name : names) {
            Part(*row, name)->GetComponent<Text>()->SetText("Short");
        }
        RunFor(0.2f);
        for (const std::string_view name : names) {
            EXPECT_EQ(Part(*row, name)->GetComponent<Text>()->GetText(), "Short") << name;
        }
        row->DestroyImmediate();
    }
}

}  // namespace
}  // namespace quillmere::test
