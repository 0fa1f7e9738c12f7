#pragma once

#include "core/ports/ports.h"
#include "core/scene/bc_scene_manager.h"
#include "engine/base/settings.h"
#include "engine/io/http.h"
#include "net/network_manager.h"
#include "net/network_story.h"
#include "net/server_url.h"
#include "support/services/fake_popups.h"
#include "support/services/scripted_server.h"
#include "support/services/store_test.h"
#include "ui/text/text_translator.h"

namespace quillmere::test {

/// A world on the lobby scene, whose popups are recorded with their text keys untranslated.
class NetTest : public StoreTest {
protected:
    NetTest() {
        UsePackedAssets();
        core::InstallPort<core::PopupPort>(mPopups);
        ui::TextTranslator::SetTranslateHandler(
            [](auto, std::string_view text) { return std::string(text); });
        AddAsset("scenes/Scene_Intro.xml", "<Object><BCScene/></Object>");
        Scenes().PushScene("Scene_Intro");
        Scenes().PushScene("Scene_Main");
    }

    static net::NetworkManager& Network() { return net::NetworkManager::Instance(); }
    static net::NetworkStory& Story() { return net::NetworkStory::Instance(); }
    static core::BCSceneManager& Scenes() { return core::BCSceneManager::Instance(); }
    void Set(std::string_view name, std::string value) {
        mWorld->Get<engine::Settings>().Set(name, std::move(value));
    }

    /// Runs frames, letting the server answer between them.
    bool Pump(const std::function<bool()>& done, float seconds = 10) {
        return RunUntil(
            [&] {
                mWorld->Get<engine::Http>().WaitForTransfers(std::chrono::seconds(5));
                return done();
            },
            seconds);
    }
    void PumpFor(float seconds) {
        Pump([] { return false; }, seconds);
    }
    template <class T>
    T Await(const engine::Future<T>& call) {
        EXPECT_TRUE(Pump([&] { return call.IsReady(); }));
        return call.Get();
    }
    /// Waits for a popup, answers it, and says which it was.
    std::string AnswerPopup(FakePopups::Respond respond = FakePopups::kYes) {
        if (!Pump([&] { return mPopups->OpenCount() > 0; })) return "no popup";
        const std::string shown = mPopups->shown.back();
        mPopups->Answer(respond);
        return shown;
    }

    std::shared_ptr<FakePopups> mPopups = std::make_shared<FakePopups>();
};

/// Signed in to a server of fixed answers, at chapter 2 of title 7.
class ScriptedNetTest : public NetTest {
protected:
    ScriptedNetTest() {
        Constants::ServerUrl::SERVER_BASE_URL = mServer.Url();
        Store().sessionID = "secret-session";
        Store().seqTitle = 7;
        Store().seq_chapter = 2;
    }

    /// The operation's own keys in the last request to `path`, without the envelope.
    std::string Keys(const std::string& path) const {
        const auto sent = mServer.Sent(path);
        if (sent.empty()) return "nothing sent";
        const std::size_t envelope = sent.back().find("\"url\":");
        return envelope > 1 ? sent.back().substr(1, envelope - 2) : "";
    }

    ScriptedServer mServer;
};

}  // namespace quillmere::test
