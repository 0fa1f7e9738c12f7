#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace quillmere::engine

namespace quillmere::popups {

/// Asks the player, once a wait has passed after the first request, to rate the game in the store
/// or to write to us. Three requests spend it.
class PopupStoreReview final : public engine::Component {
public:
    static void Describe(engine::Schema<PopupStoreReview>& s);

    static constexpr char kKeyNextRequestDate[] = "PopupStoreReview.nextRequestDate";

    /// A button of the template, with its label.
    struct Button {
        static void Describe(engine::Schema<Button>& s);

        engine::Ref<engine::Button> button;
        engine::Ref<engine::Text> description;
    };
    /// A page of the prompt. A button's `action` names what it does: "store", "inquiry",
    /// "later" (the second wait of the table), or "close"; empty does nothing.
    struct Data {
        struct Button {
            static void Describe(engine::Schema<Button>& s);

            std::string description;
            std::string action;
        };
        static void Describe(engine::Schema<Data>& s);

        std::shared_ptr<engine::Sprite> image;
        std::string description;
        std::vector<Button> buttons;
    };

    /// One request for the prompt.
    static void Open();

    /// Today's service date plus that entry of the day table; an entry outside it does nothing.
    void SetNextRequestDate(int dayTableIndex);
    static void SetNextRequestDate(engine::DateTime date);
    /// 0 while never set.
    static engine::DateTime nextRequestDate();
    void ApplyDataSet(int dataIndex);
    void OpenStorePage();
    void OpenInqueryPage();

    /// Empty without a title label; a written title is shown as it stands.
    std::string title() const;
    void SetTitle(std::string_view text);
    /// A written body is translated first.
    std::string description() const;
    void SetDescription(std::string_view text);
    std::shared_ptr<engine::Sprite> image() const;
    void SetImage(std::shared_ptr<engine::Sprite> sprite);
    int buttonCount() const { return static_cast<int>(mButtons.size()); }
    const std::vector<int>& dayTable() const { return mDayTable; }

private:
    void Act(const std::string& action);

    engine::Ref<engine::Text> mTitle;
    engine::Ref<engine::Text> mDescription;
    engine::Ref<engine::Image> mImage;
    std::vector<Button> mButtons;
    std::vector<int> mDayTable;
    std::vector<Data> mData;
};

}  // namespace quillmere::popups
