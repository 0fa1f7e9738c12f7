#pragma once

#include "records/binder.h"
#include "session/cache_data_manager.h"
#include "session/file_parsing_manager.h"
#include "support/engine/world_test.h"

namespace quillmere::test {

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
