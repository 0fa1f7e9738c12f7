#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/ports/popup_port.h"

namespace quillmere::test {

/// Records the popups that services open, and keeps them until the test answers.
class FakePopups : public core::PopupPort {
public:
    enum Respond { kClose, kYes, kNo };

    void OpenBasicMesPopup(const std::string& text, Enums::ButtonType buttons,
                           Callback callback) override {
        Open((buttons == Enums::ButtonType::one ? "message: " : "question: ") + text, callback);
    }
    void OpenErrorMesPopup(const std::string& text, Callback callback) override {
        Open("error: " + text, callback);
    }
    void OpenRetryOrLeave(const std::string& text, const std::string& leave,
                          Callback callback) override {
        Open("retry or " + leave + ": " + text, callback);
    }
    void OfferGemsFor(int missing, core::NoLeadsTo otherwise, Callback callback) override {
        Open("gems " + std::to_string(missing) +
                 (otherwise == core::NoLeadsTo::Nowhere ? ", no: nowhere" : ", no: free gems"),
             callback);
    }
    void OpenDressBuyPopup(const std::string& dressName, int price, Callback callback) override {
        Open("dress: " + dressName + " " + std::to_string(price), callback);
    }
    void OpenShopPopup(Enums::ShopTap tab) override {
        shown.push_back("shop: " + engine::EnumName(tab));
    }
    void CloseTitleProloguePopup() override { ++prologueCloses; }

    int OpenCount() const { return static_cast<int>(mOpen.size()); }
    /// Answers the oldest open popup.
    void Answer(Respond respond = kYes) {
        const Callback callback = std::move(mOpen.at(0));
        mOpen.pop_front();
        if (callback) callback(respond);
    }

    /// Every popup so far, as "kind: text".
    std::vector<std::string> shown;
    int prologueCloses = 0;

private:
    void Open(std::string description, Callback callback) {
        shown.push_back(std::move(description));
        mOpen.push_back(std::move(callback));
    }

    std::deque<Callback> mOpen;
};

}  // namespace quillmere::test
