#pragma once
// The one way the coin and gem balances and the counters of play change. Nothing here wraps: an earning
// or a count past the largest stored integer stays there, and a payment that does not fit is refused.
#include <string_view>

enum class Currency {
    Coins, // the progress record's Score
    Gems,  // "TotalGems"
};

namespace Balances {

int balance(Currency currency);
// Adds `amount` (stored at once) and returns the new balance. A negative amount is a mistake of the
// scene data: it is refused with a warning and the balance is left alone.
int earn(Currency currency, int amount);
// Takes `price` when the balance holds it and returns true; otherwise takes nothing and returns false
// ("not enough"). A negative price is refused the same way, with a warning.
bool pay(Currency currency, int price);

// `value` raised by `by`, held at the ends of the stored range: for level numbers and counters.
int raised(int value, int by = 1);
// The stored integer under `key` raised by `by` in the same way; returns the new value.
int raiseStored(std::string_view key, int by = 1);

} // namespace Balances
