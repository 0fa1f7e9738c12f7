#pragma once

#include <map>
#include <string>

#include "engine/scene/component.h"

namespace quillmere::engine {
class RawImage;
class Text;
}  // namespace quillmere::engine
namespace quillmere::records {
struct SaleEventData;
}

namespace quillmere::popups {

/// The end of a sale as the card shows it: the date in the service's time.
std::string SaleEndDate(std::int64_t endSeconds);

/// One title on sale: its poster, its name, when the sale ends and what each of its sales gives.
class PreSaleEvent final : public engine::Component {
public:
    static void Describe(engine::Schema<PreSaleEvent>& s);

    /// Adds a sale of the card's title, whose description joins those before it.
    void SaleEventSetting(const records::SaleEventData& sale);
    void OnClick();

private:
    engine::Ref<engine::RawImage> Image_poster;
    engine::Ref<engine::Text> Text_title;
    engine::Ref<engine::Text> Text_summary;
    engine::Ref<engine::Text> Text_Date;
    std::string mEventMes;
    int mSeq_title = 0;
};

/// The list of the titles that have a running sale, one card each. Built once, when it is made.
class SaleEventManager final : public engine::Component {
public:
    static void Describe(engine::Schema<SaleEventManager>& s);

private:
    void OnCreate() override;

    engine::Ref<engine::Object> mCard;
    engine::Ref<engine::Object> mContent;
    std::map<int, engine::Ref<engine::Object>> mEventTitle;
};

}  // namespace quillmere::popups
