/*
 * Announces served files to the file manager with their checksums and checks when it fetches, what
 * it stores and who gets the result. Without a callback the manager reads a known table into the
 * store itself; with one, the caller is told of the outcome and reads the file. Pictures take a
 * separate path with its own cache. Failed downloads lead to a popup whose answer starts the fetch
 * again, which the parameterized test repeats for each listed fault.
 */
#include "session/delivery/file_down_manager.h"

#include "core/cipher/crc32.h"
#include "core/constants.h"
#include "engine/gfx/texture.h"
#include "engine/io/files.h"
#include "support/services/delivery_test.h"

namespace quillmere::session {
namespace {

using test::Fault;
using ::testing::ElementsAre;

constexpr char kLogdef[] = "logdef_info.json";

class DeliveryFileTest : public test::DeliveryTest {
protected:
    /// Serves the file and announces it.
    void Announce(const std::string& name, const std::string& text,
                  FileDownManager::OnDownResult callback = {}) {
        Serve("data/" + name, text);
        // The checksum is taken from the plain text being served, so a changed text is always
        // announced as a changed file.
        FileDownManager::Instance().FileDown(std::make_shared<records::FileDownData>(
                                                 name, core::Crc32::CountCrc(text), "data/" + name),
                                             std::move(callback));
    }
    // One row is enough to tell versions apart: Logdef(7) gives [{"action_id": 7}].
    static std::string Logdef(int id) { return R"([{"action_id": )" + std::to_string(id) + "}]"; }
    bool AwaitLogdef(int id) {
        // The check for an empty table comes first, as the first row may not exist yet.
        return Await(
            [&] { return !Store().logdefData.empty() && Store().logdefData[0]->action_id == id; });
    }
    // Waits for the answer, which is null when no picture could be had.
    std::shared_ptr<engine::Texture> Image(const std::string& path, const std::string& crc) {
        engine::Future<std::shared_ptr<engine::Texture>> image;
        FileDownManager::Instance().GetImageLoad(path, crc, image.Setter());
        EXPECT_TRUE(Await([&] { return image.IsReady(); }));
        return image.Get();
    }
};

TEST_F(DeliveryFileTest, FetchesOnlyWhatIsNewChangedOrDamaged) {
    Announce(kLogdef, Logdef(1));
    ASSERT_TRUE(AwaitLogdef(1));
    // The table is not stored as plain text, so its field name must not be found in the file.
    EXPECT_EQ(engine::ReadFile(Constants::LocalFilePath(kLogdef)).find("action_id"),
              std::string::npos);

    Restart();
    Announce(kLogdef, Logdef(1));
    // No waiting here: an unchanged file is read from disk within the call itself.
    EXPECT_EQ(Store().logdefData.size(), 1);
    EXPECT_EQ(Requests("data/logdef_info.json"), 1);

    Announce(kLogdef, Logdef(2));
    ASSERT_TRUE(AwaitLogdef(2));

    Restart();
    engine::WriteFile(Constants::LocalFilePath(kLogdef), "not even Base64!");
    Announce(kLogdef, Logdef(2));
    EXPECT_TRUE(AwaitLogdef(2));
    // One request each for the new, the changed and the damaged file; the restart in between added
    // none.
    EXPECT_EQ(Requests("data/logdef_info.json"), 3);
    EXPECT_EQ(mPopups->OpenCount(), 0);
}

TEST_F(DeliveryFileTest, ACallerReadsItsOwnFileAndHearsOfAFailure) {
    int calls = 0;
    Announce(kLogdef, Logdef(1), [&](bool) { ++calls; });
    Announce("table.xml", "<Rows/>", [&](bool) { ++calls; });
    ASSERT_TRUE(Await([&] { return calls == 2; }));
    // Handing over a callback leaves the reading to the caller, even for a table the manager
    // knows.
    EXPECT_TRUE(Store().logdefData.empty());
    EXPECT_EQ(engine::ReadFile(Constants::LocalFilePath("table.xml")), "<Rows/>");

    std::vector<bool> answers;
    // One name climbs out of the folder, one is a folder and one is empty. Each is refused before
    // any request, and the caller hears false once the popup is answered.
    for (const std::string name : {"../escaped.xml", "..", ""}) {
        Announce(name, "<Rows/>", [&](bool stored) { answers.push_back(stored); });
        ASSERT_TRUE(AwaitPopup());
        mPopups->Answer();
        EXPECT_EQ(Requests("data/" + name), 0);
    }
    // A few more frames would bring out a second answer or another popup.
    Step(5);
    EXPECT_EQ(answers, std::vector<bool>(3, false));
    EXPECT_EQ(mPopups->OpenCount(), 0);
}

TEST_F(DeliveryFileTest, AFileOfTheWrongShapeIsLoggedByNameAndChangesNothing) {
    Announce(kLogdef, Logdef(1));
    ASSERT_TRUE(AwaitLogdef(1));
    // Valid JSON with a matching checksum, but an object stands where the number belongs, so the
    // fault appears only when the rows are read. The earlier table must stay in place.
    Announce(kLogdef, R"([{"action_id": {}}])");
    ASSERT_TRUE(Await([&] { return !mErrors.empty(); }));
    EXPECT_TRUE(TookError(kLogdef));
    EXPECT_TRUE(AwaitLogdef(1));
}

TEST_F(DeliveryFileTest, NothingWaitsForAFileWhosePopupWasDroppedUnanswered) {
    SetFault(Fault::NotFound);
    Announce(kLogdef, Logdef(1));
    ASSERT_TRUE(AwaitPopup());
    EXPECT_TRUE(FileDownManager::Instance().IsFetchingData());
    *mPopups = {};
    // The fetch counts as running for as long as its popup is open. Dropping the popup unanswered
    // must end it, or whoever waits for the data would wait forever.
    EXPECT_FALSE(FileDownManager::Instance().IsFetchingData());
}

TEST_F(DeliveryFileTest, PicturesComeFromTheCacheWhileTheirChecksumFits) {
    const std::string png = engine::EncodePng(engine::Bitmap(3, 2));
    const std::string crc = core::Crc32::CountCrc(png);
    Serve("img/cover.png", png);
    // The full checksum, a piece from its middle and an empty one all accept the cached picture,
    // so four loads cost one request.
    for (const std::string& expected : {crc, crc, crc.substr(2, 3), std::string()}) {
        const auto texture = Image("img/cover.png", expected);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->Width(), 3);
    }
    EXPECT_EQ(Requests("img/cover.png"), 1);

    // A checksum that does not fit forces a new fetch, but the fetched picture is still handed
    // out.
    EXPECT_TRUE(Image("img/cover.png", "other"));
    engine::WriteFile(Constants::mCachePath() / "cover.png", "damaged");
    // An empty checksum does not excuse a file that cannot be read as a picture; this makes the
    // third request.
    EXPECT_TRUE(Image("img/cover.png", ""));
    EXPECT_EQ(Requests("img/cover.png"), 3);

    for (const char* path : {"", "img/..", "img/absent.png"}) EXPECT_FALSE(Image(path, ""));
    SetFault(Fault::Stall);
    // The unfitting checksum calls for a fetch, and when that fails the cached copy is not given
    // in its place.
    EXPECT_FALSE(Image("img/cover.png", "other"));
}

class DeliveryFileFaultTest : public DeliveryFileTest,
                              public ::testing::WithParamInterface<Fault> {};

TEST_P(DeliveryFileFaultTest, EndsInThePopupWhoseAnswerFetchesAgain) {
    SetFault(GetParam());
    // Trailing blanks make the file large and leave the JSON valid, so the same text can be read
    // once the fault is gone.
    Announce(kLogdef, Logdef(7) + std::string(kLargeFile, ' '));
    ASSERT_TRUE(AwaitPopup());
    // A full disk is told as such, not as the connection's fault.
    EXPECT_THAT(mPopups->shown,
                ElementsAre(GetParam() == Fault::FullDisk ? "error: storage_no_room_download"
                                                          : "error: Text_mes_13"));
    // A broken download must leave no partial file under the final name.
    EXPECT_FALSE(engine::FileExists(Constants::LocalFilePath(kLogdef)));

    SetFault(Fault::None);
    // The answer alone repeats the fetch; the file is not announced again.
    mPopups->Answer();
    EXPECT_TRUE(AwaitLogdef(7));
}

// A fault added here is expected to show the connection message unless the test's choice of
// message is extended too.
INSTANTIATE_TEST_SUITE_P(Delivery, DeliveryFileFaultTest,
                         ::testing::Values(Fault::NotFound, Fault::CutConnection, Fault::Stall,
                                           Fault::FullDisk));

}  // namespace
}  // namespace quillmere::session
