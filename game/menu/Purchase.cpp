// Every purchase of the shop and the character cards goes through here.
#include "menu/Purchase.h"

#include "contracts/INotEnoughCoins.h"
#include "engine/Prefs.h"
#include "gameflow/GlobalValue.h"

namespace menu {

bool Buy(int price, const std::function<void()>& give, bool popup) {
    const int coins = GlobalValue::SavedCoins();
    if (price < 0 || coins < price) {
        if (INotEnoughCoins* notEnough = INotEnoughCoins::Popup.Get(); notEnough && popup) notEnough->ShowUp();
        return false;
    }
    engine::Prefs::Batch batch;
    GlobalValue::SavedCoins(coins - price);
    give();
    return true;
}

}  // namespace menu
