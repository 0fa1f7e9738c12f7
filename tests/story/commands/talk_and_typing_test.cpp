/*
 * Plays talk balloon and typed page rows and checks what carries over from one row to the next. In
 * both commands End gets the coming row and decides from it whether the open balloon or the shown
 * lines stay, so the tests pass the same content to End and then to Start.
 */
#include "engine/canvas/canvas_group.h"
#include "story/commands/text/talk_box_line.h"
#include "story/commands/text/typing_line.h"
#include "tests/story/commands/command_test.h"
#include "ui/text/text_ex.h"

namespace quillmere::test {
namespace {

using namespace engine;
using namespace commands;

class TalkAndTyping : public CommandTest {
protected:
    // The cell is split at slashes: its second and third fields are the place, the fourth is the
    // font size and the last is the balloon's style.
    static classic::ScriptRow Talk(std::string code, std::string cell, std::string text = "Hm.") {
        auto row = Row(std::move(code));
        row->String_1 = std::move(text);
        row->String_7 = std::move(cell);
        return row;
    }
    // In the two keep fields 1 means yes and -2 means no.
    static classic::ScriptRow Page(int keepsNext, int keepsPrevious, std::string text = "A line.") {
        auto row = Row("A008");
        row->String_1 = std::move(text);
        row->String_2 = "FBF6EE";
        row->Int_3 = keepsNext;
        row->Int_4 = keepsPrevious;
        return row;
    }
    Ref<TalkBoxLine> mTalk = CommandOf<TalkBoxLine>(Kind::TalkBoxLine);
    Ref<TypingLine> mTyping = CommandOf<TypingLine>(Kind::TypingLine);
};

TEST_F(TalkAndTyping, ABalloonIsPlacedWithinItsReachAndSizedOnlyOnceOpen) {
    // A place out of reach is pulled back to the limit, here 80 to 50 and -500 to -400, and a
    // field that is not a number, such as "abc", counts as 0.
    const struct {
        std::string cell;
        Vec2 place;
        int fontSize;
    } cases[] = {{"1/80/-500/30/2", {50, -400}, 30}, {"1/abc/0/30/2", {0, 0}, 30}};
    for (const auto& [cell, place, fontSize] : cases) {
        Start(mTalk, Talk("A002", cell));
        const Ref<TalkBox> box = mTalk->Current();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->mTalkBoxType, TalkBoxType::TalkBoxType_2);
        EXPECT_EQ(box->GetTransform().LocalPosition(), place) << cell;
        EXPECT_EQ(box->mText->FontSize(), fontSize) << "a loop balloon takes the row's size";
        End(mTalk, Row("A001"));
    }
    // Style 3 opens at 27 although the cell asks for 30; the size of the row is applied when a
    // later row retypes the balloon.
    Start(mTalk, Talk("A002", "1/0/0/30/3"));
    EXPECT_EQ(mTalk->Current()->mText->FontSize(), 27) << "a balloon opens at the usual size";
}

TEST_F(TalkAndTyping, ARowOfTheSameCodeAndStyleRetypesTheOpenBalloon) {
    Start(mTalk, Talk("A002", "1/0/0/30/3"));
    const Ref<TalkBox> first = mTalk->Current();
    End(mTalk, Talk("A002", "1/0/0/30/3", "Then."));
    EXPECT_TRUE(first->mIsUse);
    EXPECT_LT(Start(mTalk, Talk("A002", "1/0/0/30/3", "Then.")), 30) << "no opening";
    EXPECT_EQ(first->mText->FontSize(), 30);

    // Only the style differs, 3 against 4, and that is enough to close the balloon.
    End(mTalk, Talk("A002", "1/0/0/30/4"));
    EXPECT_FALSE(first->mIsUse);
    EXPECT_FALSE(first->IsActive());
    Start(mTalk, Talk("A002", "1/0/0/30/4"));
    EXPECT_EQ(mTalk->Current()->mTalkBoxType, TalkBoxType::TalkBoxType_4);
    End(mTalk, Talk("A001", "1/0/0/30/4"));
    EXPECT_FALSE(mTalk->Current()) << "another code closes it";
}

TEST_F(TalkAndTyping, APageKeepsItsLinesOnlyWhenBothRowsAgree) {
    Start(mTyping, Page(1, -2));
    // The first page allows the next to keep its lines and the second asks for them, so two lines
    // show. The second page does not allow it, so the third starts alone although it asks as well.
    End(mTyping, Page(-2, 1));
    Start(mTyping, Page(-2, 1));
    EXPECT_EQ(mTyping->ShownLines(), 2);
    End(mTyping, Page(-2, 1));
    Start(mTyping, Page(-2, 1));
    EXPECT_EQ(mTyping->ShownLines(), 1) << "the row before did not allow it";

    // A row of another code clears the page, which takes about 27 frames.
    const int frames = End(mTyping, Row("A001"));
    EXPECT_NEAR(frames / 60.0, 0.45, 0.05);
    EXPECT_EQ(mTyping->ShownLines(), 0);
    EXPECT_TRUE(mTyping->mOffGo);
}

}  // namespace
}  // namespace quillmere::test
