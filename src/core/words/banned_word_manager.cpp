/*
 * Finds or creates the one manager of the current world and forwards its calls to the process
 * component on the same object. The manager itself keeps only the logger; options, states and
 * table belong to the process.
 */
#include "core/words/banned_word_manager.h"

#include "engine/scene/world.h"

namespace quillmere::core {

engine::Ref<BannedWordManager> BannedWordManager::Instance() {
    static engine::WorldLocal<engine::Ref<BannedWordManager>> sInstance;
    engine::Ref<BannedWordManager>& instance = *sInstance;
    if (instance) return instance;

    // A manager already placed in the scene is taken over before a new object is made.
    instance = engine::FindComponent<BannedWordManager>();
    if (!instance) {
        instance = engine::Object::Create("BannedWordManager")->AddComponent<BannedWordManager>();
    }
    // Applies to a found manager too, which is thereby detached from its parent.
    instance->GetObject().SetParent(nullptr);
    return instance;
}

void BannedWordManager::Initialize(BannedWordOptions options, BannedWordLogger logger) {
    m_logger = std::move(logger);
    // Passes a copy, so GetLogger still has the logger afterwards.
    Process().Configure(std::move(options), m_logger);
}

void BannedWordManager::AttachEventHandler(const engine::Tracked& owner, StateCallback callback) {
    Process().Active.Add(owner, std::move(callback));
}

std::string BannedWordManager::ApplyBannedWordsFilter(std::string sentence,
                                                      std::string_view replacement,
                                                      std::string_view language,
                                                      std::string_view country,
                                                      std::string_view usage) {
    return Process().WordTable().ApplyBannedWordsFilter(std::move(sentence), replacement, language,
                                                        country, usage);
}

}  // namespace quillmere::core
