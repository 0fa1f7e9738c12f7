/*
 * Works out whether a sale is running, what it applies to and what a price becomes under it, and
 * names the JSON keys of the sale records. SaleEvent inherits its dates from ServiceEventData, and
 * its table lists those keys again beside its own. Several values arrive in two notations, such as
 * an index or flags, and a percentage or a fraction; setters named in the table bring them to the
 * one form that the matching and price methods use.
 */
#include "records/events/sale_event.h"

#include <fmt/format.h>

#include "core/debug.h"
#include "engine/base/numbers.h"
#include "records/binder.h"

namespace quillmere::records {

namespace {

constexpr std::string_view kUtcPattern = "yyyy-MM-ddTHH:mm:ss.fffZ";

// The setter's name goes into the log to tell which date was bad. The minimum date-time as a start
// makes the event look already begun, while as an end it makes isActive false for any later time.
engine::DateTime ParseEventDate(std::string_view setter, const std::string& text) {
    if (const auto date = engine::DateTime::TryParse(text)) return *date;
    Debug::LogError(fmt::format("{} - Failed to parse DateTime ({})", setter, text));
    return engine::DateTime::MinValue();
}

}  // namespace

// The end is excluded, so of two sales where one ends at 200 and the next starts at 200, only the
// second runs at 200. ServiceEventData::isActive differs, as it includes its end.
bool SaleEventData::IsRunningAt(double now) const {
    return IsYes(active_yn) && static_cast<double>(start_date_timeStamp) <= now &&
           now < static_cast<double>(end_date_timeStamp);
}

// The pattern ends in Z, the mark of UTC, which holds because startDate is kept in UTC.
std::string ServiceEventData::startDateFormat() const {
    return startDate.ToString(kUtcPattern);
}

std::string ServiceEventData::endDateFormat() const {
    return endDate.ToString(kUtcPattern);
}

void ServiceEventData::SetStartDateFormat(const std::string& text) {
    startDate = ParseEventDate("SetStartDateFormat", text);
}

void ServiceEventData::SetEndDateFormat(const std::string& text) {
    endDate = ParseEventDate("SetEndDateFormat", text);
}

void SaleEvent::SetSeqSaleType(int index) {
    // Index 0 wraps around to all bits set, which as an int is -1, or Total. From 1 up, the index
    // picks a bit: 3 gives 1 << 2 = 4, Ticket, and 5 gives 16, Customize. The remainder by 32
    // keeps the shift within the width of the type, since a longer shift is undefined.
    const unsigned below = static_cast<unsigned>(index) - 1;
    SetSaleTypeFlags(static_cast<int>(index <= 0 ? below : 1U << (below % 32)));
}

bool SaleEvent::Matches(SaleType wanted) const {
    // All wanted bits must be present, not just one of them. Total has every bit and so matches
    // whatever is wanted, and a wanted None matches every sale.
    return (static_cast<int>(saleType) & static_cast<int>(wanted)) == static_cast<int>(wanted);
}

int SaleEvent::discountRateInt() const {
    // Rounding is needed because a fraction such as 0.29 has no exact binary form: a product just
    // below 29 must still give 29, where a plain cast would give 28.
    return engine::RoundToInt(static_cast<float>(discountRate) * 100);
}

void SaleEvent::SetDiscountRateInt(int percent) {
    // The cast to float comes before the division; with whole numbers, 30 / 100 would give 0
    // instead of 0.3.
    discountRate = static_cast<float>(percent) / 100;
}

int SaleEvent::GetDiscountedPrice(int orgPrice) const {
    // The division drops the remainder, in the buyer's favour: 30 percent off 55 gives 70 * 55 =
    // 3850, and then 38 rather than 38.5.
    return static_cast<int>((std::int64_t{100} - discountRateInt()) * orgPrice) / 100;
}

const FieldTable& SaleEventData::Fields() {
    using R = SaleEventData;
    static const FieldTable kTable{
        Key<&R::seq_title>("seq_title"),
        Key<&R::active_yn>("active_yn"),
        Key<&R::event_desc>("event_desc"),
        Key<&R::event_type>("event_type"),
        Key<&R::event_value>("event_value"),
        Key<&R::start_chapter>("start_chapter"),
        Key<&R::end_chapter>("end_chapter"),
        Key<&R::start_date_timeStamp>("start_date_timeStamp"),
        Key<&R::end_date_timeStamp>("end_date_timeStamp"),
    };
    return kTable;
}

const FieldTable& ServiceEventData::Fields() {
    using R = ServiceEventData;
    static const FieldTable kTable{
        Key<&R::startDate>("startDate"),
        Key<&R::endDate>("endDate"),
        Key<&R::SetStartDateFormat>("start_date"),
        Key<&R::SetEndDateFormat>("end_date"),
    };
    return kTable;
}

const FieldTable& SaleEvent::Fields() {
    using R = SaleEvent;
    // The inherited members need R spelled out, because the type of &R::startDate names
    // ServiceEventData and not SaleEvent. Keys that look alike are not interchangeable: a 3 under
    // sale_type is an index and means Ticket, while a 3 under saleType is a set of flags and means
    // SideStory with Cloth. Likewise sale_cost takes 30 where discountRate takes 0.3.
    static const FieldTable kTable{
        Key<&R::startDate, R>("startDate"),
        Key<&R::endDate, R>("endDate"),
        Key<&R::SetStartDateFormat, R>("start_date"),
        Key<&R::SetEndDateFormat, R>("end_date"),
        Key<&R::eventIndex>("seq_event"),
        Key<&R::SetSeqContentType>("contents_type"),
        Key<&R::SetSeqContentType>("contentType"),
        Key<&R::contentIds>("content_id_list"),
        Key<&R::SetSeqSaleType>("sale_type"),
        Key<&R::SetSaleTypeFlags>("saleType"),
        Key<&R::discountRate>("discountRate"),
        Key<&R::SetDiscountRateInt>("sale_cost"),
    };
    return kTable;
}

}  // namespace quillmere::records
