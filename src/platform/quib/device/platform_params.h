#pragma once

#include <stdexcept>

#include "platform/quib/bridge/record.h"

namespace quillmere::quib {

/// What to hand to the phone's share sheet. Each entry can be set once; a second time throws.
class PlatformShare {
public:
    enum class ShareType { TEXT = 1, MEDIA = 2 };

    static constexpr std::string_view SHARE_TYPE = "shareType";
    static constexpr std::string_view DATA_SUBJECT = "shareSubject";
    static constexpr std::string_view DATA_TEXT = "shareText";
    static constexpr std::string_view DATA_MEDIA = "shareMedia";

    void setSharetype(ShareType type) { shareType = type; }
    void setSubject(const std::string& subject) { SetOnce(DATA_SUBJECT, ToJson(subject)); }
    void setText(const std::string& text) { SetOnce(DATA_TEXT, ToJson(text)); }
    void setMedia(const std::vector<std::string>& media) {
        SetOnce(DATA_MEDIA, media.empty() ? JsonValue::EmptyArray() : ToJson(media));
    }

    ShareType getShareType() const { return shareType; }
    Text getSubject() const { return shareData[DATA_SUBJECT].AsString(); }
    Text getText() const { return shareData[DATA_TEXT].AsString(); }
    std::optional<std::vector<std::string>> getMedia() const {
        return FromJson<std::optional<std::vector<std::string>>>(shareData[DATA_MEDIA]);
    }

private:
    void SetOnce(std::string_view key, const JsonValue& value) {
        if (shareData.Has(key)) throw std::invalid_argument(std::string(key) + " is already set");
        shareData.Set(key, value);
    }

    ShareType shareType{};
    JsonValue shareData;
};

/// Builds a browser parameter record from its address, one chained setter at a time.
template <class Param, class Self>
class ParamBuilder {
public:
    explicit ParamBuilder(Text url) { mParam.url = std::move(url); }
    Param build() const { return mParam; }

protected:
    template <class T>
    Self& Set(T Param::* field, T value) {
        mParam.*field = std::move(value);
        return static_cast<Self&>(*this);
    }

private:
    Param mParam;
};

struct InAppBrowserParam {
    class Builder;

    Text url;
    Text navigationColor;
    Text buttonColor;
    bool urlBarHiding = false;
    bool autoRedirectToExternalBrowser = false;
    QUIB_RECORD(InAppBrowserParam, url, navigationColor, buttonColor, urlBarHiding,
                autoRedirectToExternalBrowser);

    std::string toJsonString() const { return ToJson(*this).Print(); }
};

class InAppBrowserParam::Builder : public ParamBuilder<InAppBrowserParam, Builder> {
public:
    using ParamBuilder::ParamBuilder;
    Builder& setNavigationColor(const Text& color) {
        return Set(&InAppBrowserParam::navigationColor, color);
    }
    Builder& setButtonColor(const Text& color) {
        return Set(&InAppBrowserParam::buttonColor, color);
    }
    Builder& setUrlBarHiding(bool hiding) { return Set(&InAppBrowserParam::urlBarHiding, hiding); }
    Builder& setAutoRedirectToExternalBrowser(bool redirect) {
        return Set(&InAppBrowserParam::autoRedirectToExternalBrowser, redirect);
    }
};

struct InAppWebViewParam {
    class Builder;

    Text url;
    bool useUserSession = false;
    Text postData;
    QUIB_RECORD(InAppWebViewParam, url, useUserSession, postData);

    std::string toJsonString() const { return ToJson(*this).Print(); }
};

class InAppWebViewParam::Builder : public ParamBuilder<InAppWebViewParam, Builder> {
public:
    using ParamBuilder::ParamBuilder;
    Builder& setUseUserSession(bool use) { return Set(&InAppWebViewParam::useUserSession, use); }
    Builder& setPostData(const Text& data) { return Set(&InAppWebViewParam::postData, data); }
};

struct OpenBrowserParam {
    class Builder;

    Text url;
    bool useIncognitoMode = false;
    QUIB_RECORD(OpenBrowserParam, url, useIncognitoMode);

    JsonValue toJsonObject() const { return ToJson(*this); }
    std::string toJsonString() const { return toJsonObject().Print(); }
};

class OpenBrowserParam::Builder : public ParamBuilder<OpenBrowserParam, Builder> {
public:
    using ParamBuilder::ParamBuilder;
    Builder& setUseIncognitoMode(bool use) { return Set(&OpenBrowserParam::useIncognitoMode, use); }
};

}  // namespace quillmere::quib
