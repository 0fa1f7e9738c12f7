#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/scene/ui_layer.h"
#include "engine/scene/task.h"

namespace quillmere::classic {
class Character;
class CharacterGraphic;
class CharacterBase;
}  // namespace quillmere::classic
namespace quillmere::engine {
class Text;
class Object;
}  // namespace quillmere::engine
namespace quillmere::records {
struct DressItemData;
}

namespace quillmere::titlehome {

/// Suggests a side story: one character of the title, drawn as the title draws its characters,
/// says a line from the server's texts. The server decides for which chapter and with whom.
class PopupSpecialStorySuggestion final : public core::UILayer {
public:
    using Callback = std::function<void()>;
    using Dresses = std::vector<std::shared_ptr<records::DressItemData>>;

    static void Describe(engine::Schema<PopupSpecialStorySuggestion>& s);

    /// Whether the current chapter's settings suggest a side story, and the title still has one
    /// to buy: a reader who owns them all is not sent to the list for nothing.
    static bool Suggests();

    /// The classic figure on a classic title, the skeleton figure otherwise.
    engine::Ref<classic::CharacterBase> character() const;
    std::string title() const;
    void SetTitle(const std::string& text);
    std::string script() const;
    void SetScript(const std::string& text);
    std::string description() const;
    void SetDescription(const std::string& text);

    /// Draws the character of the current chapter's settings and fills the comment; it neither
    /// shows nor hides the popup. Without settings nothing is drawn and `callback` does not run.
    engine::Task<> Init(Callback callback = {});
    engine::Task<> SetCharacterGraphic(int characterId, std::optional<Dresses> items = {},
                                       Callback callback = {});
    /// The costume text is not used: the figure wears its stored costume.
    engine::Task<> SetCharacterLegacy(int characterId, std::optional<std::string> costume = {},
                                      Callback callback = {});

    /// Leaves the popup for the side stories of whichever home it is shown over.
    void OpenSideStories();

private:
    engine::Ref<classic::Character> mCharacterLegacy;
    engine::Ref<classic::CharacterGraphic> mCharacterGraphic;
    engine::Ref<engine::Object> mCharacterPanel;
    engine::Ref<engine::Text> mTitle;
    engine::Ref<engine::Text> mScript;
    engine::Ref<engine::Text> mDescription;
};

}  // namespace quillmere::titlehome
