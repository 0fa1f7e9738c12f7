/*
 * Holds the plain data that the social services exchange. Profiles are filled from answers and
 * have no toJson, while the two message records are sent as arguments and do. QUIB_RECORD in each
 * struct lists the fields that the shared helpers read, write and print.
 */
#pragma once

#include "platform/quib/bridge/record.h"

namespace quillmere::quib {

// Picks which friends SocialQuib::getFriends asks for.
QM_ENUM(FriendType, IN_GAME = 0, OUT_GAME = 1, INVITED = 2, ALL_GAME = 3);
QM_ENUM(QuibDialogType, HOME = 0, GAME = 1, USER = 2, INQUIRY = 3, MESSAGE = 4, CHATBOT = 5,
        MYINQUIRY = 6);
QM_ENUM(QuibRelationRoute, DEFAULT = 0, QUIB = 1, FACEBOOK = 2, GAME = 3, CONTACT = 4);

struct ProfileQuib {
    std::string vid;
    std::string uid;
    std::string identifier;
    std::string userName;
    std::string facebookId;
    std::string googleplusId;
    std::string profileImageUrl;
    std::string country;
    std::string comment;
    bool cached = false;
    bool testAccount = false;
    std::string email;
    std::string birthday;
    std::string gender;
    bool gameFriend = false;
    std::string assnet;
    /// Not part of any answer.
    QuibRelationRoute relationRoute = QuibRelationRoute::DEFAULT;
    // Leaves out relationRoute, which therefore keeps its default until the game sets it.
    QUIB_RECORD(ProfileQuib, vid, uid, identifier, userName, facebookId, googleplusId,
                profileImageUrl, country, comment, cached, testAccount, email, birthday, gender,
                gameFriend, assnet);

    std::string toString() const;
};

// Used by both sendMessage and sendInvitationMessage, which send it under different keys.
struct MessageContent {
    // Text, unlike std::string, can be absent, so a field that was never set differs from an empty
    // one.
    Text vid;
    Text uid;
    Text message;
    Text imageUrl;
    Text thumbnailUrl;
    bool usePush = false;
    QUIB_RECORD(MessageContent, vid, uid, message, imageUrl, thumbnailUrl, usePush);

    JsonValue toJson() const;
    std::string toString() const;
};

struct SocialBadge {
    int messageCount = 0;
    QUIB_RECORD(SocialBadge, messageCount);

    JsonValue toJson() const;
    std::string toString() const;
};

struct ProfileFacebook {
    std::string uid;
    std::string email;
    std::string gender;
    std::string language;
    std::string country;
    std::string username;
    std::string bio;
    std::string profileImageUrl;
    QUIB_RECORD(ProfileFacebook, uid, email, gender, language, country, username, bio,
                profileImageUrl);

    std::string toString() const;
};

struct FacebookMessage {
    // The recipients are a list, so one message can go to several users.
    std::vector<std::string> recipients;
    Text dialogTitle;
    Text message;
    Text data;
    QUIB_RECORD(FacebookMessage, recipients, dialogTitle, message, data);

    JsonValue toJson() const;
    std::string toString() const;
};

}  // namespace quillmere::quib
