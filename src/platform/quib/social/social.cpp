/*
 * Turns the calls of four social services into bridge requests and passes their answers to
 * Dispatch. Each service has its own namespace, and those that send requests have their own Call
 * object and list of answered method names. Reply pairs the listener with the way its value is
 * found: nothing for a bare result, a key of the answer, or a function that reads the whole
 * answer. Requests end in Send or, for a view, Show; isLogin instead returns its value directly.
 */
#include "platform/quib/social/social.h"

#include "platform/quib/bridge/request.h"

namespace quillmere::quib {

namespace SocialV4 {
namespace {

constexpr Service Call{"SocialV4"};
// Keep these names in step with the ones passed to Call below, since Dispatch is given this list
// along with the answer.
constexpr std::string_view kAnswered[] = {"showCommunity", "sharePhoto"};
// Methods started with Show instead of Send. showCommunity stands in both lists; sharePhoto uses
// Send and is only in the first.
constexpr std::string_view kViews[] = {"showCommunity"};

}  // namespace

void showCommunity(ProviderType providerType, const onShowCommunity& listener) {
    // Sends no viewType at all, rather than picking a default for it.
    Call("showCommunity", Reply(listener)).With("providerType", providerType).Show();
}

void showCommunity(ProviderType providerType, ViewType viewType, const onShowCommunity& listener) {
    Call("showCommunity", Reply(listener))
        .With("providerType", providerType)
        .With("viewType", viewType)
        .Show();
}

void sharePhoto(ProviderType providerType, const onSharePhoto& listener) {
    Call("sharePhoto", Reply(listener)).With("providerType", providerType).Send();
}

void executeEngine(const JsonValue& answer) {
    Dispatch(answer, kAnswered, kViews);
}

}  // namespace SocialV4

namespace SocialQuib {
namespace {

constexpr Service Call{"SocialQuib"};
constexpr std::string_view kAnswered[] = {"getMyProfile",   "setMyProfile", "getProfiles",
                                          "getFriends",     "sendMessage",  "sendInvitationMessage",
                                          "showQuibDialog", "getBadgeInfo"};

using Profiles = std::optional<std::vector<ProfileQuib>>;

Profiles ReadProfiles(const JsonValue& answer) {
    // The vector is wrapped in an optional, so the listener gets a present list even if it holds
    // no profiles.
    return FromJson<std::vector<ProfileQuib>>(answer["profileList"]);
}

Profiles NoProfiles(const JsonValue&) {
    // Ignores the answer. It has the same signature as ReadProfiles, which lets setMyProfile share
    // the listener type of the calls that do return profiles.
    return std::nullopt;
}

}  // namespace

void getMyProfile(const onProfileQuib& listener) {
    Call("getMyProfile", Reply(listener, ReadProfiles)).Send();
}

void setMyProfile(const Text& comment, const onProfileQuib& listener) {
    // The listener learns the result but gets no list; getMyProfile has to be called to see the
    // stored profile.
    Call("setMyProfile", Reply(listener, NoProfiles)).With("comment", comment).Send();
}

void getProfiles(const std::vector<std::string>& vidList, const onProfileQuib& listener) {
    Call("getProfiles", Reply(listener, ReadProfiles)).With("vidList", vidList).Send();
}

void getFriends(FriendType friendType, const onProfileQuib& listener) {
    Call("getFriends", Reply(listener, ReadProfiles)).With("friendType", friendType).Send();
}

void sendMessage(const MessageContent& messageContent, const onSendMessageQuib& listener) {
    Call("sendMessage", Reply(listener)).With("messageContent", messageContent).Send();
}

void sendInvitationMessage(const MessageContent& messageContent,
                           const onSendMessageQuib& listener) {
    // Takes the same record as sendMessage but sends it under another key, inviteContents instead
    // of messageContent. The two are not interchangeable.
    Call("sendInvitationMessage", Reply(listener)).With("inviteContents", messageContent).Send();
}

void showQuibDialog(QuibDialogType quibDialogType, const Text& vid,
                    const onShowQuibDialog& listener) {
    // Passes an absent text, so both overloads send their request from one place.
    showQuibDialog(quibDialogType, vid, std::nullopt, listener);
}

void showQuibDialog(QuibDialogType quibDialogType, const Text& vid, const Text& additionalInfo,
                    const onShowQuibDialog& listener) {
    Call("showQuibDialog", Reply(listener))
        .With("quibDialogType", quibDialogType)
        .With("vid", vid)
        .With("additionalInfo", additionalInfo)
        .Send();
}

void getBadgeInfo(const onSocialBadge& listener) {
    // Here a key is enough for Reply, as the badge is read from a single entry of the answer.
    Call("getBadgeInfo", Reply(listener, "socialBadge")).Send();
}

void executeEngine(const JsonValue& answer) {
    Dispatch(answer, kAnswered);
}

}  // namespace SocialQuib

namespace SocialFacebook {
namespace {

constexpr Service Call{"SocialFacebook"};
constexpr std::string_view kAnswered[] = {"getMyProfile",
                                          "getFriends",
                                          "sendMessageFacebook",
                                          "showInvitationDialog",
                                          "postFacebookWithContentURL",
                                          "postFacebook"};

}  // namespace

void getMyProfile(const onProfileFacebook& listener) {
    // Even the player's own profile arrives as a list, under the same key as the friends.
    Call("getMyProfile", Reply(listener, "profileList")).Send();
}

void getFriends(const onProfileFacebook& listener) {
    Call("getFriends", Reply(listener, "profileList")).Send();
}

void sendMessageFacebook(const FacebookMessage& messageContents,
                         const onSendMessageFacebook& listener) {
    Call("sendMessageFacebook", Reply(listener)).With("messageContents", messageContents).Send();
}

void showInvitationDialog(const FacebookMessage& inviteContents,
                          const onShowInvitationDialogFacebook& listener) {
    // The value is the list of invited users as strings, not as profiles.
    Call("showInvitationDialog", Reply(listener, "invitedUserList"))
        .With("inviteContents", inviteContents)
        .Send();
}

void postFacebookWithContentURL(const Text& contentURL, const onPostFacebook& listener) {
    Call("postFacebookWithContentURL", Reply(listener)).With("contentURL", contentURL).Send();
}

bool isLogin() {
    // Asks and returns in one step, without a listener. For that reason the method is not in
    // kAnswered.
    return Call("isLogin").Get<bool>("isLogin");
}

void executeEngine(const JsonValue& answer) {
    Dispatch(answer, kAnswered);
}

}  // namespace SocialFacebook

namespace SocialGoogle {

void executeEngine(const JsonValue& answer) {
    // An empty method list stands where the other services pass kAnswered.
    Dispatch(answer, Methods());
}

}  // namespace SocialGoogle
}  // namespace quillmere::quib
