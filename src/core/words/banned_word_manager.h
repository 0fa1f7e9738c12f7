/*
 * Declares the service that stands before the word-filter process, which is a second component on
 * the same object. Initialize comes first, then the handlers, then the start, because starting
 * uses the options and raises a state at once.
 */
#pragma once

#include <functional>
#include <string>

#include "core/words/banned_word_file.h"

namespace quillmere::core {

/// The word-filter service. The game reaches it through `BannedWordHelper`.
class BannedWordManager final : public engine::Component {
public:
    using StateCallback = std::function<void(PROCESS_STATE)>;

    static engine::Ref<BannedWordManager> Instance();

    void Initialize(BannedWordOptions options, BannedWordLogger logger = {});
    void AttachEventHandler(const engine::Tracked& owner, StateCallback callback);
    void StartBannedWordProcess() { Process().StartProcess(); }
    std::string ApplyBannedWordsFilter(std::string sentence, std::string_view replacement,
                                       std::string_view language, std::string_view country,
                                       std::string_view usage);
    const BannedWordLogger& GetLogger() const { return m_logger; }
    void ResetClientRevisionForTest() { Process().ResetClientRevision(); }

private:
    // Adds the process on first use, so no caller depends on an earlier one having created it.
    BannedWordFile& Process() { return *GetObject().GetOrAddComponent<BannedWordFile>(); }

    BannedWordLogger m_logger;
};

}  // namespace quillmere::core
