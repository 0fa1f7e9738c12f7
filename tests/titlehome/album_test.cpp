#include "titlehome/album/pop_album.h"

#include "engine/canvas/toggle.h"
#include "session/store.h"
#include "support/engine/world_test.h"

namespace quillmere::titlehome {
namespace {

constexpr int kSurname = 3;
constexpr int kName = 2;

class AlbumTest : public test::WorldTest {};

TEST_F(AlbumTest, NameChecksComeInOrder) {
    const struct {
        int type;
        const char *last, *first;
        bool korean;
        std::optional<std::string> refusal;
    } cases[] = {
        {kSurname, "", "", false, "{Text_mes_27}"},
        {kSurname, "Mina", "", false, "{Text_mes_28}"},
        {kSurname, "", "Han", false, "{Text_mes_27}"},
        {kName, "", "Han", false, "{Text_mes_28}"},  // the second field does not count
        {kSurname, "Mina", "Han", false, std::nullopt},
        {kName, "미나1", "", true, "{not_use_incompletion}"},
        {kName, "미 나", "", true, "{not_use_incompletion}"},
        {kName, "미ㄴ", "", true, "{not_use_incompletion}"},
        {kName, "미나1", "", false, std::nullopt},  // only the Korean service asks for letters
        {kSurname, "미나", "한", true, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameRefusal(c.type, c.last, c.first, c.korean), c.refusal)
            << c.type << " '" << c.last << "' '" << c.first << "' " << c.korean;
    }
}

TEST(AlbumNames, AnActionCharactersNameFollowsTheService) {
    EXPECT_EQ(ActionCharacterName("Han", "Mina", "Wren", true), "Han Mina");
    EXPECT_EQ(ActionCharacterName("한", "미나", "렌", false), "한미나");
    EXPECT_EQ(ActionCharacterName("", "Robin", "Wren", true), "Robin");
    EXPECT_EQ(ActionCharacterName("Han", "", "Wren", true), "Wren") << "no given name yet";
    EXPECT_EQ(WithoutPlaceholder("#Quiet-2 #Punctual-2"), "#Quiet #Punctual");
}

TEST_F(AlbumTest, OneTitleOpensOnItsIllustrations) {
    for (const int title : {13, 1}) {
        session::Store().seqTitle = title;
        const auto album = Build(R"(<Object>
          <PopAlbum mProfileBtn="@Tabs/Profile" mProfileContent="@Profiles" mIllust="@Tabs/Illust"/>
          <Object name="Tabs"><ToggleGroup/>
            <Object name="Profile"><Toggle group="@Tabs" isOn="true"/></Object>
            <Object name="Illust"><Toggle group="@Tabs"/></Object>
          </Object>
          <Object name="Profiles"/>
        </Object>)");
        RunFor(0.1f);
        const bool without = title == PopAlbum::kTitleWithoutProfiles;
        EXPECT_EQ(album->Find("Tabs/Profile")->IsActiveSelf(), !without) << title;
        EXPECT_EQ(album->Find("Profiles")->IsActiveSelf(), !without) << title;
        EXPECT_EQ(album->Find("Tabs/Illust")->GetComponent<engine::Toggle>()->IsOn(), without)
            << title;
        album->Destroy();
    }
}

}  // namespace
}  // namespace quillmere::titlehome
