#pragma once

#include <memory>
#include <string>

namespace quillmere::engine {
class Sprite;
}
namespace quillmere::records {
struct TitleData;
}

namespace quillmere::titlehome {

/// What starting a chapter of the current title costs in story tickets, as both homes show it
/// beside their start button.
struct StoryTicketPrice {
    /// A chapter that a ticket opens: not one reached before, started already, nor of a title
    /// whose pass opens them all.
    bool shown = false;
    /// It opens without a ticket now: before its paid-from time, or under a ticket sale.
    bool free = true;
    bool freeBySale = false;
    /// The paid-from time, in Unix seconds; 0 for a chapter that never costs a ticket.
    double payingDate = 0;

    /// The marker's text: free, or the price of one ticket.
    std::string Text() const;
};

StoryTicketPrice StoryTicketPriceOf(const records::TitleData& title, int chapter);

/// The tickets that a start would take: the title's own while the player holds any, else those
/// of every title. Null for goods without a picture of their own.
std::shared_ptr<engine::Sprite> StoryTicketIcon();

}  // namespace quillmere::titlehome
