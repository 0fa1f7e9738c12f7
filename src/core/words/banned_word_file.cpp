/*
 * Prepares the word-filter process: it compares the stored table file with its saved digest,
 * announces the first state and builds the request text from the options. Configure has to come
 * first, because the file path and the request both read those options. Revision and digest live
 * in the preferences and outlast a run, while the states and the request text live in the
 * component.
 */
#include "core/words/banned_word_file.h"

#include "core/cipher/crypto.h"
#include "engine/base/json.h"
#include "engine/base/strings.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"

namespace quillmere::core {
namespace {

using engine::Preferences;

constexpr char kRevisionKey[] = "wordRevision";
constexpr char kDigestKey[] = "decryptFileMD5";

}  // namespace

void BannedWordFile::Configure(BannedWordOptions options, BannedWordLogger logger) {
    mOptions = std::move(options);
    m_wordTable = BannedWordTable(std::move(logger));
}

void BannedWordFile::StartProcess() {
    Preferences& preferences = Preferences::Current();
    if (!preferences.HasKey(kRevisionKey)) preferences.SetInt(kRevisionKey, 0);
    CheckLocalFile();

    m_processState = PROCESS_STATE::INITIALIZED;
    Active.Invoke(m_processState);
    const engine::Json request = {{"type", "RequestWordfilterGetBundleInfo"},
                                  {"appId", mOptions.appId},
                                  {"game", mOptions.gameName},
                                  {"revision", preferences.GetInt(kRevisionKey)}};
    mRequestText = request.dump();
}

void BannedWordFile::CheckLocalFile() {
    const std::optional<std::string> table = engine::TryReadFile(TableFile());
    // A file that cannot be read counts as a mismatch, like one whose MD5 differs from the stored
    // digest.
    const bool matches =
        table && engine::EqualsIgnoreCase(crypto::Md5Hex(*table),
                                          Preferences::Current().GetString(kDigestKey));
    m_localFileState = matches ? LOCAL_FILE_STATE::SUCCESS : LOCAL_FILE_STATE::FAIL;
}

void BannedWordFile::ResetClientRevision() {
    // Revision, digest and file go together: a digest left behind would describe a file that is
    // gone.
    Preferences::Current().SetInt(kRevisionKey, 0);
    Preferences::Current().SetString(kDigestKey, "");
    engine::RemoveFile(TableFile());
}

}  // namespace quillmere::core
