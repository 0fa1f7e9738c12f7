/*
 * Runs the store's server clock and answers time questions from it. Each update phase advances the
 * timer, whose elapsed time is added to the timestamp once SetServerTimestamp has been called for
 * the first time. Service and Korean time are derived from that one timestamp on each call, so the
 * window tests follow the server's time and not the device's. The remaining functions turn
 * durations into display text and parse number lists.
 */
#include "session/cache_data_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/base/settings.h"
#include "engine/base/strings.h"
#include "engine/scene/world.h"
#include "records/commerce/wealth_data.h"
#include "records/content/lobby_data.h"
#include "records/events/notice_data.h"
#include "records/service_time.h"
#include "records/user/progress_data.h"
#include "records/user/user_data.h"
#include "session/closet_state.h"
#include "session/event_state.h"
#include "session/shop_state.h"
#include "ui/text/text_translator.h"
#include "ui/text/wording.h"

namespace quillmere::session {

using engine::DateTime;
using engine::TimeSpan;
using engine::World;

namespace {

template <class T>
bool InWindow(T now, T start, T end) {
    // The end is excluded, so of two windows that meet at 12:00 only the later one holds at 12:00.
    // A start at or after the end matches nothing.
    return start <= now && now < end;
}

template <class... Numbers>
std::string DurationText(std::string_view key, Numbers... numbers) {
    // Pads each number to two digits, so 7 is shown as 07.
    return ui::Phrase(key, engine::FormatNumber(numbers, "D2")...);
}

}  // namespace

CacheDataManager& CacheDataManager::Instance() {
    return World::Current().Get<CacheDataManager>();
}

CacheDataManager::CacheDataManager()
    : sameRecommendData(std::make_shared<records::SameRecommendData>()),
      noticeData(std::make_shared<records::NoticeData>()),
      userWealthData(std::make_shared<records::UserWealthData>()),
      mShop(std::make_unique<ShopState>()),
      mEvents(std::make_unique<EventState>()),
      mCloset(std::make_unique<ClosetState>()),
      mUserData(std::make_shared<records::UserData>()),
      mUserClosetData(std::make_shared<records::UserClosetData>()) {
    timer.Init(engine::GetTime().realNow);
    // Handed over in the body because mServerTimestamp is declared after the inventory and is
    // constructed later.
    inventory.Init(mServerTimestamp);
    World::Current().On(engine::Phase::Update).Add(*this, [this] {
        timer.Advance(engine::GetTime().realNow);
    });
}

// Defined here, where the shop, event and closet states are complete types; the header only
// declares them, and unique_ptr cannot delete an incomplete type.
CacheDataManager::~CacheDataManager() = default;

engine::SystemLanguage CacheDataManager::language() const {
    return ui::TextTranslator::CurrentLanguage();
}

void CacheDataManager::SetLanguage(engine::SystemLanguage language) {
    ui::TextTranslator::SetCurrentLanguage(language);
}

std::string CacheDataManager::TermsInfoeUrl() const {
    return World::Current().Get<engine::Settings>().GetString("links.terms") +
           (isGlobal() ? "?lang=en" : "?lang=ko");
}

void CacheDataManager::SetServerTimestamp(double seconds) {
    // Subscribes on the first call only. A second subscription would add each elapsed span twice,
    // making the clock run at double speed; later calls just replace the value being counted on.
    if (!mServerTimeDisposable) {
        mServerTimeDisposable = timer.Subscribe(
            *this, [this](double elapsed) { mServerTimestamp.Set(serverTimestamp() + elapsed); });
    }
    mServerTimestamp.Set(seconds);
}

DateTime CacheDataManager::serverTime() const {
    return records::ServiceTime(serverTimestamp());
}

DateTime CacheDataManager::koreaTime() const {
    return records::KoreaTime(serverTimestamp());
}

bool CacheDataManager::IsBetweenTimeStamp(std::int64_t start, std::int64_t end) const {
    // Compared as doubles to keep the clock's fraction: at 100.5 a window ending at 100 is already
    // over.
    return static_cast<double>(start) <= serverTimestamp() &&
           serverTimestamp() <= static_cast<double>(end);
}

bool CacheDataManager::IsBetweenLocalDate(DateTime start, DateTime end) const {
    return InWindow(serverTime(), start, end);
}

bool CacheDataManager::IsBetweenLocalTime(TimeSpan start, TimeSpan end) const {
    return InWindow(serverTime().TimeOfDay(), start, end);
}

bool CacheDataManager::IsBetweenKoreaDate(DateTime start, DateTime end) const {
    return InWindow(koreaTime(), start, end);
}

bool CacheDataManager::IsBetweenKoreaTime(TimeSpan start, TimeSpan end) const {
    return InWindow(koreaTime().TimeOfDay(), start, end);
}

std::string CacheDataManager::GetStringTimeRemaining(std::int64_t seconds) {
    // The most whole seconds whose tick count fits in 64 bits; clamping to it keeps the
    // multiplication below from overflowing, and negative input becomes 0.
    constexpr std::int64_t kLongest =
        std::numeric_limits<std::int64_t>::max() / TimeSpan::kTicksPerSecond;
    const std::string duration = NewMethod(
        TimeSpan(std::clamp<std::int64_t>(seconds, 0, kLongest) * TimeSpan::kTicksPerSecond));
    // An empty duration is returned bare, so that no phrase is wrapped around nothing.
    return duration.empty() ? duration : ui::Phrase("{Text_mes_58}", duration);
}

std::string CacheDataManager::NewMethod(TimeSpan span) {
    // The largest nonzero unit picks the phrase, and smaller units it has no place for are cut
    // off, not rounded: 90 seconds reads as 01 minute. Less than one second gives an empty text.
    if (span.Days() > 0)
        return DurationText("{Text_mes_55}", span.Days(), span.Hours(), span.Minutes());
    if (span.Hours() > 0) return DurationText("{Text_mes_56}", span.Hours(), span.Minutes());
    if (span.Minutes() > 0) return DurationText("{Text_mes_51}", span.Minutes());
    if (span.Seconds() > 0) return DurationText("{Text_mes_57}", span.Seconds());
    return {};
}

std::vector<int> CacheDataManager::GetIntListFromString(std::string_view text) {
    std::string bare(text);
    // Brackets go wherever they stand, so nested lists are flattened: "[[1,2],[3]]" gives 1, 2 and
    // 3.
    std::erase_if(bare, [](char character) { return character == '[' || character == ']'; });
    std::vector<int> numbers;
    for (const std::string& part : engine::Split(bare, ',')) {
        // Unparsable parts leave no gap, so a number's position in the result may differ from its
        // position in the text.
        if (const auto number = engine::TryParseInt(part)) numbers.push_back(*number);
    }
    return numbers;
}

}  // namespace quillmere::session
