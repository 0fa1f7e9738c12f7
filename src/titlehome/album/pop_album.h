#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/scene/ui_layer.h"

namespace quillmere::engine {
class Button;
class Image;
class InputField;
class ScrollView;
class Text;
class Toggle;
}  // namespace quillmere::engine
namespace quillmere::records {
struct UserIllustData;
}
namespace quillmere::tables {
struct CharacterProfileTable;
}

namespace quillmere::titlehome {

class DressRoomManager;

using ProfileRow = std::shared_ptr<tables::CharacterProfileTable>;

/// What a profile's name, explanation or tags show: the table's placeholder "-2" taken out.
std::string WithoutPlaceholder(std::string text);
/// The player's name of a character of an action title: surname and given name, with a blank
/// between them in the global service; the default name when no given name is set.
std::string ActionCharacterName(const std::string& lastName, const std::string& firstName,
                                const std::string& defaultName, bool global);
/// The toast that refuses a new name, or none when it may be sent.
std::optional<std::string> NameRefusal(int nameType, const std::string& lastText,
                                       const std::string& firstText, bool korean);

/// A character's face on the album's strip; a press chooses it.
class PreCharIcon final : public engine::Component {
public:
    using CallBack = std::function<void(ProfileRow)>;

    static void Describe(engine::Schema<PreCharIcon>& s);

    void CharIconSetting(ProfileRow row, CallBack callback);
    void Reset();
    void Choice();
    void OnClick();
    const ProfileRow& GetProfile() const { return mProfileData; }

private:
    engine::Ref<engine::Image> Image_Icon;
    engine::Ref<engine::Object> mChoice;
    CallBack mCallBack;
    ProfileRow mProfileData;
};

/// Gives a character a name of the player's choosing, for gems.
class PopNameChange final : public engine::Component {
public:
    static void Describe(engine::Schema<PopNameChange>& s);

    static constexpr int kPrice = 20;

    void SetCharIndex(int character, int nameType, std::function<void(bool)> callback);
    /// The confirm button.
    void OnClick();
    void SetDressRoom(engine::Ref<DressRoomManager> home) { mDressRoom = std::move(home); }

private:
    void OnEnable() override;
    engine::Task<> Send(std::string lastName, std::string firstName);
    std::string FieldText(const engine::Ref<engine::InputField>& field) const;

    engine::Ref<engine::Text> Text_myGem;
    engine::Ref<engine::Object> mFirstName;
    engine::Ref<engine::Object> mPopBox;
    engine::Ref<DressRoomManager> mDressRoom;
    /// The surname, shown for the surname type only, and the name.
    engine::Ref<engine::InputField> mSurField;
    engine::Ref<engine::InputField> mNameField;
    std::function<void(bool)> mCallBack;
    int mNameType = 0;
    int mSeqCharcter = 0;
    bool mSending = false;
};

/// The profiles of the title's characters: a strip of faces and the chosen one's page.
class PopAlbum_Char final : public engine::Component {
public:
    static void Describe(engine::Schema<PopAlbum_Char>& s);

    void CharatetChoice(ProfileRow row);
    void UserCharacterName(bool result = true);
    /// The classic name of the chosen character; empty without a server row.
    std::string OldName() const;
    /// Opens the name change.
    void OnClick();

    int characterIndex() const { return mCharIndex; }

private:
    void OnStart() override;
    /// A strip of more faces than the screen holds starts at its first.
    void FitStrip(int icons);

    engine::Ref<engine::Object> mCharContent;
    engine::Ref<PreCharIcon> mIconTemplate;
    engine::Ref<engine::ScrollView> mScrollRect;
    engine::Ref<engine::ScrollView> mScrollChar;
    engine::Ref<engine::Text> Text_Name;
    engine::Ref<engine::Text> Text_ex;
    engine::Ref<engine::Text> Text_sumEx;
    engine::Ref<engine::Text> Text_tag;
    engine::Ref<engine::Image> Image_Thumnail;
    engine::Ref<engine::Object> mBtnNameChange;
    engine::Ref<PopNameChange> PopName;
    int mNameType = 0;
    int mCharIndex = -1;
};

/// One of the title's illustrations: locked, or opened in the viewer once its bundle is here.
class Preillust final : public engine::Component {
public:
    static void Describe(engine::Schema<Preillust>& s);

    void IllustThumnailSettung(const std::string& id, bool obtained);
    void OnClick();

    const std::string& illustId() const { return mIllustId; }

private:
    engine::Task<> Show();

    engine::Ref<engine::Button> btn_illust;
    engine::Ref<engine::Image> Image_Thumnail;
    engine::Ref<engine::Object> mLock;
    std::string mIllustId;
    std::string mIllustName;
    std::string mTempPath;
    bool mLoading = false;
};

/// The title's illustrations, one thumbnail each.
class PopAlbum_Illust final : public engine::Component {
public:
    static void Describe(engine::Schema<PopAlbum_Illust>& s);

    void Build();

private:
    void OnStart() override { Build(); }

    engine::Ref<Preillust> mTemplate;
    engine::Ref<engine::Object> mContent;
};

/// The album: the characters' profiles, and the title's illustrations.
class PopAlbum final : public core::UILayer {
public:
    static void Describe(engine::Schema<PopAlbum>& s);

    /// The title that has no profiles to show.
    static constexpr int kTitleWithoutProfiles = 13;

private:
    void OnStart() override;

    engine::Ref<engine::Object> mProfileBtn;
    engine::Ref<engine::Object> mProfileContent;
    engine::Ref<engine::Toggle> mIllust;
};

}  // namespace quillmere::titlehome
