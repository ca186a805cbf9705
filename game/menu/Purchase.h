// Spending saved coins: the check, and the saving of the coins with what they buy as one change.
#pragma once

#include <functional>

namespace menu {

/// Spends `price` saved coins on what `give` stores, both saved in one transaction of the
/// preference store, so a process killed meanwhile keeps either neither or both. Refused, with
/// nothing changed, when the coins are fewer than the price (or the price is negative): the
/// missing-coins popup then shows when `popup` is set. True when bought.
bool Buy(int price, const std::function<void()>& give, bool popup = true);

}  // namespace menu
