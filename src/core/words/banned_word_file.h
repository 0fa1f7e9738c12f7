#pragma once

#include <string>

#include "core/words/banned_word_table.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace quillmere::core {

enum class SERVERMODE { DEV };
enum class LOCAL_FILE_STATE { SUCCESS, FAIL };
enum class PROCESS_STATE {
    INITIALIZED,
    REQUESTING,
    REQUESTED_FAIL,
    REQUESTED_SUCCESS,
    UPDATING,
    DOWNLOADING,
    DOWNLOADED_FAIL,
    DOWNLOADED_SUCCESS,
    MERGED,
    DECRYPTED,
    UNCOMPRESSED,
    UPDATED,
};

struct BannedWordOptions {
    SERVERMODE serverMode = SERVERMODE::DEV;
    std::string appId;
    std::string gameName;
    float timeOut = 3;
    /// Ends in a separator.
    std::string savePath;
    std::string fileName;
};

/// The process that keeps the word table up to date. The game has no word service to ask, so it
/// prepares its request, stays `INITIALIZED`, and the table stays empty.
class BannedWordFile final : public engine::Component {
public:
    /// Also starts a new, empty table.
    void Configure(BannedWordOptions options, BannedWordLogger logger);
    void StartProcess();
    void ResetClientRevision();

    BannedWordTable& WordTable() { return m_wordTable; }
    PROCESS_STATE ProcessState() const { return m_processState; }
    LOCAL_FILE_STATE LocalFileState() const { return m_localFileState; }
    const std::string& RequestText() const { return mRequestText; }

    /// Raised on every change of state.
    engine::Event<PROCESS_STATE> Active;

private:
    std::string TableFile() const { return mOptions.savePath + mOptions.fileName; }
    void CheckLocalFile();

    BannedWordOptions mOptions;
    LOCAL_FILE_STATE m_localFileState = LOCAL_FILE_STATE::FAIL;
    PROCESS_STATE m_processState = PROCESS_STATE::INITIALIZED;
    BannedWordTable m_wordTable;
    std::string mRequestText;
};

}  // namespace quillmere::core
