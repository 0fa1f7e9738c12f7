#pragma once

#include "engine/base/enum_names.h"
#include "records/binder.h"
#include "records/commerce/wealth_data.h"
#include "records/content/chapter_data.h"
#include "records/content/character_data.h"
#include "records/content/title_data.h"
#include "records/events/notice_data.h"
#include "records/user/progress_data.h"
#include "records/user/title_state_data.h"
#include "records/user/user_data.h"
#include "records/user/user_title_character_data.h"
#include "session/cache_data_manager.h"
#include "session/file_parsing_manager.h"
#include "support/engine/world_test.h"

namespace quillmere::test {

/// Gives the store's wallet that many paid and free gems, as an answer would, and its catalogue the
/// goods that hold them when it lacks them.
inline void HoldGems(int paid, int free = 0) {
    using records::UserWealthData;
    auto& store = session::CacheDataManager::Instance();
    const auto hold = [&store](core::Enums::GoodsType kind, std::int64_t spareTid, int count) {
        std::int64_t tid = store.GetItemGoods(0, kind)->tid;
        if (tid == 0) {
            tid = spareTid;
            store.itemGoodsData.push_back(std::make_shared<records::ItemGoodsData>(
                records::ItemGoodsData{.tid = tid, .json_property = engine::EnumName(kind)}));
        }
        auto held = store.userWealthData->GetUserGoods(tid);
        if (!held) {
            held = store.userWealthData->user_goods_list.emplace_back(
                std::make_shared<UserWealthData::UserGoods>(UserWealthData::UserGoods{.tid = tid}));
        }
        held->count = count;
    };
    hold(core::Enums::GoodsType::gem, 9001, paid);
    hold(core::Enums::GoodsType::free_gem, 9002, free);
    store.walletRead = true;
    store.GoodsInfoUpdate(*store.userWealthData);
}

/// A world with an empty session store, in the global service.
class StoreTest : public WorldTest {
protected:
    StoreTest() { Store().SetLanguage(engine::SystemLanguage::English); }

    static session::CacheDataManager& Store() { return session::CacheDataManager::Instance(); }
    static records::UserData& User() { return *Store().userData(); }

    template <class Record>
    static records::Ptr<Record> Make(std::string_view json) {
        return records::FromText<records::Ptr<Record>>(json);
    }
    template <class Record>
    static records::List<Record> MakeList(std::string_view json) {
        return records::FromText<records::List<Record>>(json);
    }
    static void Parse(std::string_view fileName, std::string_view json) {
        session::FileParsingManager::JsonParsingCach(fileName, json, true);
    }
    static void SetUtc(engine::DateTime time) {
        Store().SetServerTimestamp(static_cast<double>(time.ToUnixSeconds()));
    }

    /// Owns the test's subscriptions.
    engine::Tracked mOwner;
};

}  // namespace quillmere::test
