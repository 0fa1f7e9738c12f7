/*
 * Checks that each bracketed particle pattern becomes the form that fits the preceding sound.
 */
#include "ui/text/korean.h"

#include <gtest/gtest.h>

namespace quillmere::ui {
namespace {

TEST(Korean, PicksTheParticleByTheSoundBeforeIt) {
    // A final consonant takes the first form and a vowel the second, except that (으)로 treats a
    // final ㄹ like a vowel. Tags are skipped when looking back; Latin letters and digits count as
    // vowels.
    const std::pair<const char*, const char*> cases[] = {
        {"책(이)가 바다(이)가", "책이 바다가"},
        {"하늘(이가)가 미나(이가)가", "하늘이가 미나가"},
        {"달(과)와 해(과)와", "달과 해와"},
        {"민준(아)야, 수아(아)야", "민준아, 수아야"},
        {"서울(으)로 집(으)로 바다(으)로", "서울로 집으로 바다로"},
        {"책(이)었다 바다(이)었다", "책이었다 바다였다"},
        {"바다(이)는 책(이)는", "바다는 책이는"},
        {"<b>책</b>(은)는", "<b>책</b>은"},
        {"<size=30><color=#F0628C>책</color></size> (을)를",
         "<size=30><color=#F0628C>책</color></size> 을"},
        {"<책>(을)를", "<책>을"},
        {"ABC(이)가 3(은)는", "ABC가 3는"},
        {"(을)를", "을"},
        {" (을)를", " 를"},
        {"No pattern (here).", "No pattern (here)."},
    };
    for (const auto& [source, expected] : cases) EXPECT_EQ(Korean::ReplaceJosa(source), expected);
}

}  // namespace
}  // namespace quillmere::ui
