/*
 * Reads a balance, works out the new one and writes it straight back, so no copy is held here
 * between calls. Coins pass through the progress record, whose setter saves the whole record,
 * while gems go directly to the preferences store under their own key. Additions go through
 * saturatingAdd; a payment subtracts, and does so only after the balance is known to cover it.
 */
#include "progress/Balances.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NumberRange.h"
#include "platform/store/PreferencesStore.h"
#include "progress/PreferenceKeys.h"
#include "progress/Preferences.h"

namespace {
const char* nameOf(Currency currency) {
    return currency == Currency::Coins ? "coins" : "gems";
}

void store(Currency currency, int value) {
    if (currency == Currency::Coins)
        Preferences::Instance().SetScore(value);
    else
        platform::Engine::current().require<platform::PreferencesStore>().setInt(PreferenceKeys::TotalGems, value);
}
} // namespace

namespace Balances {

int balance(Currency currency) {
    if (currency == Currency::Coins) return Preferences::Instance().Score();
    return platform::Engine::current().require<platform::PreferencesStore>().getInt(PreferenceKeys::TotalGems);
}

int earn(Currency currency, int amount) {
    const int now = balance(currency);
    if (amount < 0) {
        platform::log::warning("an earning of ", amount, " ", nameOf(currency), " is negative: not paid");
        return now;
    }
    const int after = platform::saturatingAdd(now, amount);
    store(currency, after);
    return after;
}

bool pay(Currency currency, int price) {
    if (price < 0) {
        platform::log::warning("a price of ", price, " ", nameOf(currency), " is negative: refused");
        return false;
    }
    const int now = balance(currency);
    if (now < price) return false;
    // Here price lies between 0 and the balance, so the subtraction can neither overflow nor go
    // below 0: 100 less a price of 100 leaves 0.
    store(currency, now - price);
    return true;
}

int raised(int value, int by) {
    return platform::saturatingAdd(value, by);
}

int raiseStored(std::string_view key, int by) {
    platform::PreferencesStore& s = platform::Engine::current().require<platform::PreferencesStore>();
    const int after = raised(s.getInt(key), by);
    s.setInt(key, after);
    return after;
}

} // namespace Balances
