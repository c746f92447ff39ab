#pragma once
// What the three enemy reveal panels share: the build-up in real time (cards, arrows, text lines, then the
// buttons), so it runs while the panel holds the game at time scale 0, and the picture and text swaps.
#include "platform/core/Handles.h"
#include "platform/core/Sequence.h"

#include <string>
#include <vector>

namespace platform {
class Image;
class Text;
} // namespace platform

namespace reveal {

// When each step shows, after the one before it.
inline constexpr double cardsAfter = 0.5, arrowsAfter = 0.7, textsAfter = 0.5, ok1After = 0.1, okAfter = 1.0;

platform::Sequence build(std::vector<platform::ObjectRef> cards, std::vector<platform::ObjectRef> arrows,
                         std::vector<platform::ObjectRef> texts, platform::ObjectRef ok1,
                         platform::ObjectRef ok);
void picture(const platform::Ref<platform::Image>& image, const std::string& sprite, const char* panel);
void line(const platform::Ref<platform::Text>& text, const char* value, const char* panel);

inline constexpr const char* crocName = "SAVAGE CROCODILE BOT";
inline constexpr const char* crocDes = "Famous for powerful jaw attack";
inline constexpr const char* hunterName = "ROAD HUNTER";
inline constexpr const char* hunterDes = "Lethal hunter of the city";

} // namespace reveal
