#pragma once

#include "engine/base/date_time.h"
#include "records/record.h"

namespace quillmere::records {

/// A sale in one title.
struct SaleEventData {
    int seq_title = 0;
    std::string active_yn;
    std::string event_desc;
    std::string event_type;  ///< "SALE_CHOICE" or "SALE_TICKET"
    int event_value = 0;     ///< percent
    int start_chapter = 0;
    int end_chapter = 0;
    std::int64_t start_date_timeStamp = 0;
    std::int64_t end_date_timeStamp = 0;

    /// Whether it is switched on and `now` (Unix seconds) lies in [start, end).
    bool IsRunningAt(double now) const;

    static const FieldTable& Fields();
};

/// The dates of an event of the older user store, held in UTC.
struct ServiceEventData {
    engine::DateTime startDate = engine::DateTime::MinValue();
    engine::DateTime endDate = engine::DateTime::MinValue();

    engine::DateTime startDateUtc() const { return startDate; }
    engine::DateTime endDateUtc() const { return endDate; }
    std::string startDateFormat() const;
    std::string endDateFormat() const;
    /// A text that is no date is logged and leaves the minimum date-time.
    void SetStartDateFormat(const std::string& text);
    void SetEndDateFormat(const std::string& text);

    bool isActive(engine::DateTime now) const { return startDate <= now && now <= endDate; }

    static const FieldTable& Fields();
};

/// A sale of the older user store.
struct SaleEvent : ServiceEventData {
    enum class ContentType { Total = 0, Category = 1, Title = 2 };
    /// Flags.
    enum class SaleType {
        Total = -1,
        None = 0,
        SideStory = 1,
        Cloth = 2,
        Ticket = 4,
        Choice = 8,
        Customize = 16
    };

    int eventIndex = -1;  ///< the smallest wins among matching events
    ContentType contentType = ContentType::Total;
    std::vector<int> contentIds;
    SaleType saleType = SaleType::Total;
    double discountRate = 0;  ///< a fraction

    int seqContentType() const { return static_cast<int>(contentType); }
    void SetSeqContentType(int value) { contentType = static_cast<ContentType>(value); }
    int firstContentId() const { return contentIds.empty() ? -1 : contentIds.front(); }

    /// Takes the server's index: 0 is Total, 1 to 5 are the flags in order.
    void SetSeqSaleType(int index);
    void SetSaleTypeFlags(int flags) { saleType = static_cast<SaleType>(flags); }
    bool Matches(SaleType wanted) const;

    int discountRateInt() const;
    void SetDiscountRateInt(int percent);
    int GetDiscountedPrice(int orgPrice) const;

    static const FieldTable& Fields();
};

}  // namespace quillmere::records
