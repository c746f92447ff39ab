#pragma once
// Small steps on optional scene references: an empty one is skipped, an index a list lacks is skipped with
// a warning. The level designer fills these references; a missing one must never stop play.
#include "platform/core/Handles.h"

#include <string>
#include <vector>

namespace platform {
class Text;
class Image;
} // namespace platform

void setShown(const platform::ObjectRef& object, bool shown);
void showEntry(const std::vector<platform::ObjectRef>& list, int index, const char* listName);
void setText(const platform::Ref<platform::Text>& text, const std::string& value);
// Full opacity at once, and shown.
void showOpaque(const platform::Ref<platform::Image>& image);
