#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/singleton.h"
#include "net/answer.h"
#include "net/params.h"
#include "net/result.h"

namespace quillmere::engine {
class HttpTransfer;
}

namespace quillmere::net {

/// The one road to the game server. It retries, asks the player before it sends again, and deals
/// with a lost session; every other answer goes back to the operation.
class WWWHelper final : public core::Singleton<WWWHelper> {
public:
    /// Succeeded means only that an answer has come, with whatever `status`. A request that
    /// `spends` asks the player with the retry-or-leave question after a lost or unreadable
    /// answer, and never gives up by itself.
    engine::Task<Result<Answer>> SendPost(std::string url, Params data, bool spends = false);

    /// Shows the error popup once those asked for earlier have been closed, since there is only
    /// one. False when the game has left for the intro meanwhile.
    engine::Task<bool> ShowError(std::string text);

    /// Leaves for the intro. The requests under way show no more errors.
    void IntroStart(Enums::SceneAniType curtain = Enums::SceneAniType::FadeInOut);

private:
    static constexpr int kPopupsBeforeGivingUp = 3;

    /// What the attempts of one cycle met.
    struct Cycle {
        bool leftHttps = false;  ///< the last failed one was refused for a redirect to plain http
        bool failed = false;     ///< one failed, whose request the server may have carried out
    };
    /// One cycle of attempts; null when all of them failed.
    engine::Task<std::shared_ptr<engine::HttpTransfer>> sendPost(std::string url, Params data,
                                                                 Cycle& cycle);
    engine::Task<> ExceptionData(std::string error, std::string url, Params data);
    /// The resend popup, saying `text`. False when the player has been asked often enough.
    engine::Task<bool> OfferResend(std::string text);
    enum class StorageAnswer { NoProblem, Resend, Quit };
    /// After a failure of the server: the question of the data folder's room or rights, if that
    /// is what is wrong.
    engine::Task<StorageAnswer> OfferResendForStorage();
    /// The retry-or-leave question of a request that spends. False when the player leaves.
    engine::Task<bool> OfferResendOfSpending();
    /// Waits for the popups asked for earlier. False when the game has left meanwhile.
    engine::Task<bool> InTurn(std::function<engine::Task<>()> popup);
    /// Tells the player of an answer that no operation can use.
    engine::Task<Outcome> HandleUnusable(std::optional<Status> status);
    void AppQuit();

    /// The resend popups left; any answer restarts the count.
    int ErrorCount = kPopupsBeforeGivingUp;
    /// How often the game has been left, for the intro or for good.
    int mDepartures = 0;
    int mErrorsAsked = 0;
    int mErrorsShown = 0;
};

}  // namespace quillmere::net
