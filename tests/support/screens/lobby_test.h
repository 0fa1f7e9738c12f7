/*
 * Prepares the store, the texts and an empty canvas on which lobby templates can be built and
 * looked at. AddTitle fills the store with titles, and Shows and TextOf then read what the canvas
 * holds.
 */
#pragma once

#include "engine/text/text.h"
#include "support/services/store_test.h"
#include "ui/text/text_container.h"

namespace quillmere::test {

/// A canvas for the lobby's real templates, without a server.
class LobbyTest : public StoreTest {
protected:
    // A fixed server time in seconds, so that tests can place dates around it by multiples of
    // kDay.
    static constexpr std::int64_t kNow = 1'800'000'000;
    static constexpr std::int64_t kDay = 86'400;

    LobbyTest() {
        UsePackedAssets();
        engine::Object::Create("Texts")->AddComponent<ui::TextContainer>()->LoadBuiltIn("system");
        Store().SetServerTimestamp(kNow);
        Store().localizationData["words"] = "Words";
        mCanvas = Build("<Object><Canvas/></Object>");
    }

    /// A released romance without pictures.
    static records::TitleData& AddTitle(int id) {
        // The store gets the shared pointer and the caller a reference to the same record, which
        // is valid only while that pointer is held somewhere.
        const auto title = std::make_shared<records::TitleData>();
        title->seq_title = id;
        title->localization_name = title->short_summary = "words";
        title->localization_ranking_summary = "words";
        title->label_type = "NONE";
        title->view_rating = "ALL";
        title->active_flag = "Y";
        title->release_date = "0";
        title->publish_day = "comp";
        Store().SetTitleData(id, title);
        return *title;
    }

    // Searches beneath mCanvas, so a template has to be built with it as the parent.
    bool Shows(std::string_view name) const { return mCanvas->FindDeep(name)->IsActive(); }
    std::string TextOf(std::string_view name) const {
        return mCanvas->FindDeep(name)->GetComponentInChildren<engine::Text>()->GetText();
    }

    engine::Ref<engine::Object> mCanvas;
};

}  // namespace quillmere::test
