#pragma once

#include "core/prefs/encrypted_store.h"

namespace quillmere::core {

/// The application's flags and settings.
class Prefs : public EncryptedStore<StoreSalt::Prefs> {
public:
    static constexpr char SUMMONE[] = "Summon_{0}_{1}";
    static constexpr char TITLE_RECOMMEND[] = "title_Recommend";
    static constexpr char DRESSROOM_MENU_BTN[] = "dressroom_menu_btn";
    static constexpr char IS_FIRST_RUN[] = "is_first_run";
    static constexpr char FIRST_LOGIN[] = "first_login";
    static constexpr char MAIN_START[] = "main_start";
    static constexpr char IS_FIRST_DRESSROOM[] = "is_first_dressroom";
    static constexpr char FIRST_TITLE_STARTED[] = "first_title_started";
    static constexpr char FIRST_TITLE_END[] = "first_title_end";
    static constexpr char REVIEW_COUNT[] = "review_count";
    static constexpr char APP_VERSION[] = "App_version";
    static constexpr char ROULETTE_PUSH[] = "roulette_push";
    static constexpr char TODAY_DATE[] = "today_Date";
    static constexpr char TODAY_POPUP[] = "today_popup";
    static constexpr char CHAPTER_FIRST[] = "chapter_first_{0}";
    static constexpr char PROLOGUE_INIT[] = "prologue_{0}";
    static constexpr char AGE_CHECK[] = "AgeCheck";
    static constexpr char AUTO_POP_PUSH[] = "auto_pop_push";
    static constexpr char TUTORIAL_FLAGS[] = "tutorial_flags";
    static constexpr char CURRENT_STORY_INFO[] = "current_story_info";
    static constexpr char CACHE_CLEAR[] = "cache_clear";
    static constexpr char ULVO_TERMS[] = "ulvo_terms";
    static constexpr char TITLE_RECOMMEND_SKIP[] = "title_Recommend_Skip";
    static constexpr char IS_FIRST_AD_COMPLETE[] = "is_first_ad_complete";
    static constexpr char IS_TRANSFER[] = "is_Transfer";
};

}  // namespace quillmere::core
