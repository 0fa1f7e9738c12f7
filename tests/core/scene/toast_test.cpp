// Where the toast stands beside the boxes that it must leave free.
#include <fmt/format.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/scene/ui_control_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/assets.h"
#include "engine/scene/scenes.h"
#include "support/engine/world_test.h"

namespace quillmere::test {
namespace {

using namespace engine;

class ToastPlace : public WorldTest {
protected:
    ToastPlace() {
        UsePackedAssets();
        Instantiate("base/UIControl");
    }

    /// Shows the toast over a screen of boxes, each "name y height" in pixels from the bottom of
    /// the reference screen, all 560 wide.
    /// `inside` goes into the last box.
    Rect ShowAmong(const std::vector<std::tuple<std::string, float, float>>& boxes,
                   std::string_view inside = "") {
        std::string xml = R"(<Object><Canvas/>)";
        for (const auto& [name, y, height] : boxes) {
            xml += fmt::format(R"(<Object name="{}" anchor="bottom" pivot="0.5,0" size="560,{}" )"
                               R"(y="{}"><ToastKeepOut/>{}</Object>)",
                               name, height, y, &name == &std::get<0>(boxes.back()) ? inside : "");
        }
        Build(xml + "</Object>");
        Step();
        core::UIControlManager::Instance().ShowToast("A message of one line");
        RunFor(0.5f);
        return ScreenRect(*core::UIControlManager::Instance().GetObject().FindDeep("Toast"));
    }
    static Rect Of(const std::string& name) { return ScreenRect(*FindObject(name)); }
};

TEST_F(ToastPlace, StandsAtHomeWithNothingInItsWay) {
    const Rect home = ShowAmong({});
    EXPECT_GT(home.y, 100);
    EXPECT_LT(home.Max().y, 400);
    EXPECT_EQ(ShowAmong({{"High", 900, 200}}), home) << "a box elsewhere changes nothing";
}

TEST_F(ToastPlace, MovesPastTheBoxesInItsWayAndElseClearOfTheSmallerOnesInside) {
    const Rect toast = ShowAmong({{"NameBox", 150, 400}, {"Above", 560, 100}});
    EXPECT_FALSE(toast.Overlaps(Of("NameBox")));
    EXPECT_FALSE(toast.Overlaps(Of("Above"))) << "a second box in the way is passed too";
    EXPECT_GT(toast.y, Of("Above").Max().y);
}

TEST_F(ToastPlace, LeavesATallBoxsButtonsFreeWhereTheBoxLeavesNoRoom) {
    const Rect toast = ShowAmong({{"Popup", 40, 1200}, {"Buttons", 160, 96}});
    EXPECT_FALSE(toast.Overlaps(Of("Buttons")));
    EXPECT_TRUE(toast.Overlaps(Of("Popup"))) << "there is no room beside the popup";
}

TEST_F(ToastPlace, StandsOverABoxsShadowRatherThanOverTheBox) {
    // Below the box there is room for the toast, but not below its shadow.
    const Rect toast =
        ShowAmong({{"Popup", 136, 1100}},
                  R"(<Object name="Shadow" anchor="stretch" inset="-32,-24,-32,-40"/>)");
    EXPECT_FALSE(toast.Overlaps(Of("Popup")));
    EXPECT_TRUE(toast.Overlaps(Of("Shadow")));
}

}  // namespace
}  // namespace quillmere::test
