/*
 * Runs a short timed count on a text whenever the component is enabled. The text itself holds the
 * running number: each step parses what is shown, adds to it and writes it back, so a value
 * written there by other code between steps is counted on from.
 */
#include "progress/CoinsCalculate.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "progress/Balances.h"
#include "progress/Preferences.h"

#include <charconv>

DECLARE_COMPONENT(CoinsCalculate, platform::Component) {
    type.field("achievedCoinsTM", &CoinsCalculate::achievedCoinsTM)
        .field("otherSource", &CoinsCalculate::otherSource)
        .field("coinSFX", &CoinsCalculate::coinSFX);
}

void CoinsCalculate::onEnabled() {
    startSequence(countUp());
}

namespace {
// The number a text shows; a text that is no number is the scene's mistake: counted from 0.
int shownNumber(const platform::Text& text) {
    const std::string& s = text.text;
    int value = 0;
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    while (begin < end && *begin == ' ')
        ++begin;
    auto [at, error] = std::from_chars(begin, end, value);
    while (at < end && *at == ' ')
        ++at;
    // Spaces around the number are accepted, other characters are not: " 1200 " gives 1200, while
    // "1,200" stops at the comma and gives 0.
    if (error != std::errc() || at != end || begin == end) {
        platform::log::error(text.object().path(), " shows \"", s, "\", not a number: counting from 0");
        return 0;
    }
    return value;
}
} // namespace

platform::Sequence CoinsCalculate::countUp() {
    constexpr int step = 50;
    int counted = 0;
    co_await platform::waitRealSeconds(0.08);
    for (;;) {
        if (platform::Text* text = achievedCoinsTM.get())
            text->text = std::to_string(Balances::raised(shownNumber(*text), step));
        if (platform::AudioSource* source = otherSource.get(); source && Preferences::Instance().Sound() != 2)
            source->playOnce(coinSFX, platform::Random::range(0.3f, 0.5f));
        // Counts the steps apart from the shown number: the tenth pass reaches 500 and ends
        // without another wait, about 0.8 seconds after the start.
        counted += step;
        if (counted >= 500) co_return;
        co_await platform::waitRealSeconds(0.08);
    }
}
