/*
 * Copies a stored balance into the Text component on the same object, once on being enabled and
 * again late in each frame, through one shared refresh.
 */
#include "progress/BalanceText.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "progress/Balances.h"

DECLARE_COMPONENT(BalanceText, platform::Component) {
    type.field("currency", &BalanceText::currency);
}

std::string BalanceText::checkFields() const {
    if (currency == "coins" || currency == "gems") return {};
    return "currency is \"" + currency + "\": it must be \"coins\" or \"gems\"";
}

void BalanceText::onEnabled() {
    refresh();
}

void BalanceText::onLateFrame() {
    refresh();
}

void BalanceText::refresh() {
    platform::Text* text = object().getComponent<platform::Text>();
    if (!text) {
        platform::log::warning(object().path(), ": a balance count with no text to show it in");
        // Turning itself off stops the late-frame calls, so the warning is not repeated each
        // frame.
        setEnabled(false);
        return;
    }
    const std::string shown =
        std::to_string(Balances::balance(currency == "gems" ? Currency::Gems : Currency::Coins));
    // Assigned only on a change, so an unchanged balance leaves the text component untouched.
    if (text->text != shown) text->text = shown;
}
