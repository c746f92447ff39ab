#include "frontend/FPSDisplay.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

DECLARE_COMPONENT(FPSDisplay, platform::Component) {
    type.field("avgFrameRate", &FPSDisplay::avgFrameRate).field("display_Text", &FPSDisplay::display_Text);
}

void FPSDisplay::onFrame() {
    const double seconds = platform::Time::realSinceStart();
    // Before any time has passed there is no rate to show: keep the last one.
    if (seconds > 0) avgFrameRate = static_cast<int>(static_cast<double>(platform::Time::frameCount()) / seconds);
    if (platform::Text* text = display_Text.get()) text->text = std::to_string(avgFrameRate) + " FPS";
}
