#pragma once

#include <memory>
#include <string>

#include "session/cache_data_manager.h"
#include "support/engine/world_test.h"

namespace quillmere::test {

/// A test in which a title's bundle brings story tables.
class TitleTablesTest : public WorldTest {
protected:
    /// Makes `title` the current one, with an empty bundle in place of the last title's.
    void EnterTitle(int title) {
        session::CacheDataManager::Instance().seqTitle = title;
        mBundle = std::make_shared<engine::MemorySource>();
        engine::Assets::Current().Mount(*mBundle);
    }
    void AddTable(const std::string& name, const std::string& rows) {
        mBundle->Add(name + ".xml", "<Root>" + rows + "</Root>");
    }

    std::shared_ptr<engine::MemorySource> mBundle;
};

}  // namespace quillmere::test
