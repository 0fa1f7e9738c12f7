#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/base/ref.h"
#include "engine/scene/task.h"

namespace quillmere::core {
class BCLayer;
class BCScene;
}  // namespace quillmere::core

namespace quillmere::engine {
class Component;
}  // namespace quillmere::engine

namespace quillmere::net {

/// What a request was asked for: the scene on top, the popup or panel open on it, and for an
/// operation about the open title, that visit of the title. Its caller is told of the answer only
/// while all of them are still there, so that no screen needs a guard of its own against a late
/// answer; the answer is stored as long as the title's visit lasts.
class Owner {
public:
    /// Whatever is open now; `ofTitle` adds the title visit. A request that spends or grants is
    /// applied on the server however the screens change, so the client reads its answer whatever
    /// screen it was asked from: `ofScreen` false leaves the scene and the popup out, as does an
    /// asker that no screen holds (`AskForTheGame`). The popup is the asker's own when one is
    /// named (`AskFrom`), else the one last opened.
    static Owner Now(bool ofTitle, bool ofScreen);

    /// While it lasts, what is asked for belongs to `asker`: to the popup or panel that holds it,
    /// or to its scene alone when none does.
    class Asker {
    public:
        explicit Asker(const engine::Component& asker);
        ~Asker();
        Asker(const Asker&) = delete;
        Asker& operator=(const Asker&) = delete;

        /// What is asked for belongs to no screen: to the game itself.
        struct ForTheGame {};
        explicit Asker(ForTheGame);

    private:
        engine::Ref<const engine::Component> mOuter;
        bool mOuterForTheGame = false;
    };

    /// What has gone since the request was asked for, or empty while its owner lives.
    std::string_view Gone() const;
    /// Whether only screens have gone, its popup or its scene, while its title's visit (when it
    /// has one) goes on: what the answer brings still belongs in the store.
    bool OnlyItsScreenIsGone() const { return Gone() == kPopupGone || Gone() == kSceneGone; }
    /// A popup that closes in the frame in which it asks, as a button that buys and closes does,
    /// hands the answer on to its scene: it asked on its way out, for what comes after it.
    static engine::Task<> HandOnAtEndOfFrame(std::shared_ptr<Owner> owner);
    /// Whether the frame in which it was asked is over, and so whether `Gone` can be asked.
    bool Settled() const { return mSettled; }

private:
    static constexpr std::string_view kPopupGone = "its popup";
    static constexpr std::string_view kSceneGone = "its scene";

    std::optional<int> mVisit;
    bool mHadScene = false;
    engine::Ref<core::BCScene> mScene;
    bool mHadLayer = false;
    engine::Ref<core::BCLayer> mLayer;
    int mOpening = 0;
    bool mSettled = false;
};

/// Asks through `send` for `asker`, a screen that has just opened a popup over itself: the answer
/// is still its own once that popup has closed, where it would otherwise belong to the popup.
template <class Send>
decltype(auto) AskFrom(const engine::Component& asker, Send&& send) {
    const Owner::Asker named(asker);
    return std::forward<Send>(send)();
}

/// Asks through `send` for the game itself, as a manager does on its own behalf from under
/// whatever popup or scene is open: its answer is read, and its caller told, whatever screen is
/// open by then, as a spending request's is.
template <class Send>
decltype(auto) AskForTheGame(Send&& send) {
    const Owner::Asker game(Owner::Asker::ForTheGame{});
    return std::forward<Send>(send)();
}

}  // namespace quillmere::net
