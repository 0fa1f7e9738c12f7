#include <gtest/gtest.h>

#include "engine/scene/assets.h"
#include "engine/text/text.h"
#include "support/screens/lobby_test.h"

namespace quillmere::lobby {
namespace {

using namespace engine;

/// Every screen that asks the player to pay gems stands the balance beside the price: a dash
/// until the wallet has been read, then the server's count.
class Balances : public test::LobbyTest {};

TEST_F(Balances, StandBesideEveryPriceAndWaitForTheWallet) {
    const struct {
        const char* screen;
        const char* balance;
        const char* label;
    } cases[] = {
        {"popups/PurchaseDress", "MyGems", "Value"},
        {"home/PurchaseScenario", "MyGems", "Value"},
        {"game/controls", "btnGems", "Label"},
    };
    for (const auto& [screen, balance, label] : cases) {
        SCOPED_TRACE(screen);
        Store().walletRead = false;
        const auto shown = Instantiate(screen, mCanvas);
        shown->SetActive(true);
        const auto text = shown->FindDeep(balance)->Find(label)->GetComponent<Text>();
        EXPECT_EQ(text->GetText(), "–");

        test::HoldGems(1000, 250);
        EXPECT_EQ(text->GetText(), "1,250");
        shown->Destroy();
        RunFor(0.1f);
    }
}

}  // namespace
}  // namespace quillmere::lobby
