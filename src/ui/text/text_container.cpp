/*
 * The first container becomes the instance and hands TextTranslator a handler that expands keys
 * from its text map. Loading adds tables to that same map and then refreshes the localizer. A
 * table from another source than the built-in one is read as soon as the task runs, while the
 * built-in one waits for the end of the frame and can be abandoned until then.
 */
#include "ui/text/text_container.h"

#include <fmt/format.h>

#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "engine/text/localizer.h"
#include "ui/text/text_table.h"
#include "ui/text/text_translator.h"

namespace quillmere::ui {
namespace {

engine::WorldLocal<engine::Ref<TextContainer>> sInstance;

void LogFault(std::string_view path, std::string_view fault) {
    engine::LogError(fmt::format("TextContainer : {}: {}", path, fault));
}

}  // namespace

QM_COMPONENT(TextContainer);

engine::Ref<TextContainer> TextContainer::instance() {
    return *sInstance;
}

void TextContainer::OnCreate() {
    // A second container destroys its object before it touches the handler, so the first one's
    // texts stay in use.
    if (instance()) return GetObject().Destroy();
    sInstance = this;
    TextTranslator::SetTranslateHandler(
        [texts = _textMap](engine::SystemLanguage language, std::string_view content) {
            return texts->Expand(language, content);
        });
    AdoptLanguageSetting();
}

void TextContainer::AdoptLanguageSetting() {
    // Reading the setting stores its default, so there is nothing to write back.
    _textMap->SetCurrentLanguage(TextTranslator::CurrentLanguage());
}

engine::TaskHandle TextContainer::Load(std::string filename) {
    return StartAsync(LoadTable(std::move(filename)));
}

engine::Task<> TextContainer::LoadTable(std::string filename) {
    // The language may have changed since creation, so each load passes it to the map again.
    AdoptLanguageSetting();
    const auto& extensions = engine::TextAsset::kExtensions;
    engine::AssetSource* source = engine::Assets::SourceOf(filename, extensions, nullptr);
    if (source && source != &engine::Assets::Current().BuiltIn()) {
        MapFile(*source, source->Locate(filename, extensions).value());
        engine::Localizer::Current().Refresh();
        co_return;
    }

    co_await engine::EndOfFrame();
    // The exchange also clears the flag, so the cancellation is used up here and does not carry
    // over to later loads.
    if (!std::exchange(_isCancelled, false)) LoadBuiltIn(filename);
}

void TextContainer::LoadBuiltIn(std::string_view filename) {
    engine::AssetSource& source = engine::Assets::Current().BuiltIn();
    const auto path =
        source.Locate(fmt::format("Language/{}", filename), engine::TextAsset::kExtensions);
    // A missing table adds nothing and is not logged; the refresh still runs.
    if (path) MapFile(source, *path);
    engine::Localizer::Current().Refresh();
}

void TextContainer::MapFile(engine::AssetSource& source, const std::string& path) {
    // An exception ends in the log, so the caller still gets to its refresh. Faults that the
    // reader returns are logged one by one.
    try {
        for (const std::string& fault : ReadTextTable(source.Read(path), *_textMap)) {
            LogFault(path, fault);
        }
    } catch (const std::exception& error) {
        LogFault(path, error.what());
    }
}

std::string TextContainer::convertKeyToString(engine::SystemLanguage targetLanguage,
                                              std::string_view content) const {
    return _textMap->Expand(targetLanguage, content);
}

}  // namespace quillmere::ui
