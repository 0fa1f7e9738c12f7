/*
 * Declares the social services, a namespace for each, with the listener types their answers go to.
 * The values of a Callback are what the listener gets after the result; Callback<> gets the result
 * alone. Each namespace has an executeEngine that takes the answers to its own requests, so an
 * answer must go to the namespace that asked.
 */
#pragma once

#include "platform/quib/result_api.h"
#include "platform/quib/social/social_records.h"

namespace quillmere::quib {

/// The publisher's member board.
namespace SocialV4 {

// Belongs to SocialV4 and covers just these two providers.
QM_ENUM(ProviderType, QUIB = 0, FACEBOOK = 1);
QM_ENUM(ViewType, FullScreen = 0, Frame = 1);

using onShowCommunity = Callback<>;
using onSharePhoto = Callback<>;

void showCommunity(ProviderType providerType, const onShowCommunity& listener);
// Lets the caller choose between full screen and frame; the shorter overload leaves the view type
// out of the request.
void showCommunity(ProviderType providerType, ViewType viewType, const onShowCommunity& listener);
void sharePhoto(ProviderType providerType, const onSharePhoto& listener);

void executeEngine(const JsonValue& answer);

}  // namespace SocialV4

/// Profiles, friends and messages of the publisher's own network.
namespace SocialQuib {

/// The list is absent only for `setMyProfile`.
using onProfileQuib = Callback<std::optional<std::vector<ProfileQuib>>>;
using onSendMessageQuib = Callback<>;
using onShowQuibDialog = Callback<>;
using onSocialBadge = Callback<SocialBadge>;

void getMyProfile(const onProfileQuib& listener);
// On success the listener still gets no list, so it must test the optional before reading it.
void setMyProfile(const Text& comment, const onProfileQuib& listener);
// Takes the vid values of the wanted players, the field ProfileQuib::vid holds.
void getProfiles(const std::vector<std::string>& vidList, const onProfileQuib& listener);
void getFriends(FriendType friendType, const onProfileQuib& listener);
void sendMessage(const MessageContent& messageContent, const onSendMessageQuib& listener);
void sendInvitationMessage(const MessageContent& messageContent, const onSendMessageQuib& listener);
void showQuibDialog(QuibDialogType quibDialogType, const Text& vid,
                    const onShowQuibDialog& listener);
// The shorter overload is this one with additionalInfo absent.
void showQuibDialog(QuibDialogType quibDialogType, const Text& vid, const Text& additionalInfo,
                    const onShowQuibDialog& listener);
void getBadgeInfo(const onSocialBadge& listener);

void executeEngine(const JsonValue& answer);

}  // namespace SocialQuib

namespace SocialFacebook {

using onProfileFacebook = Callback<std::vector<ProfileFacebook>>;
using onSendMessageFacebook = Callback<>;
using onShowInvitationDialogFacebook = Callback<std::vector<std::string>>;
using onPostFacebook = Callback<>;

// Delivers a vector although it concerns one player; check that it is not empty before taking the
// first entry.
void getMyProfile(const onProfileFacebook& listener);
void getFriends(const onProfileFacebook& listener);
void sendMessageFacebook(const FacebookMessage& messageContents,
                         const onSendMessageFacebook& listener);
void showInvitationDialog(const FacebookMessage& inviteContents,
                          const onShowInvitationDialogFacebook& listener);
void postFacebookWithContentURL(const Text& contentURL, const onPostFacebook& listener);
// The one call here that returns its value instead of taking a listener.
bool isLogin();

void executeEngine(const JsonValue& answer);

}  // namespace SocialFacebook

namespace SocialGoogle {

/// The service has no operations: an answer only uses up its handler.
void executeEngine(const JsonValue& answer);

}  // namespace SocialGoogle
}  // namespace quillmere::quib
