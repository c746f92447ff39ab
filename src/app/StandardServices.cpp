#include "app/StandardServices.h"

#include "platform/audio/AudioClips.h"
#include "platform/input/InputSystem.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "platform/store/PreferencesStore.h"
#include "platform/touch/TouchControls.h"
#include "platform/weapons/WeaponSound.h"
#include "progress/Preferences.h"

#include <memory>

namespace app {

namespace {
using platform::Engine;
using platform::EngineService;

// Each facility stays a plain class; these give it its place in the engine's frame.
struct StoreService final : EngineService, platform::PreferencesStore {
    explicit StoreService(Engine& e) : PreferencesStore(e.options().dataDir / "preferences.sqlite") {}
};

struct AnalyticsService final : EngineService, platform::Analytics {
    explicit AnalyticsService(Engine& e) : Analytics(e.events(), e.options().dataDir) {}
};

struct AdService final : EngineService, platform::AdMediation {
    AdService(Engine& e, platform::AdAvailability ads) : AdMediation(e.events(), ads), clock_(e.clock()) {}
    // Loads finish and notifications arrive at the start of a frame, never inside a show call.
    void frameStart() override { update(clock_.realTime()); }
    const platform::Clock& clock_;
};

struct DeviceService final : EngineService, platform::Device {
    // Headless runs and tests record an address without opening it.
    explicit DeviceService(Engine& e) : Device(e.events(), !e.options().headless) {}
    void frameStart() override { update(0); }
    bool quitAsked() const override { return quitRequested(); }
};

struct ClipsService final : EngineService, platform::AudioClips {
    explicit ClipsService(Engine& e) : AudioClips(e.options().contentDir / "audio") {}
};

// Touches reach the on-screen controls and the canvases before the game sees them: input sits below the
// user interface and knows nothing of it, so the application joins them.
struct TouchWiring final : EngineService {
    explicit TouchWiring(Engine& e) : input_(e.service<platform::InputSystem>()) {
        if (input_)
            input_->setTouchRoute(
                {platform::touchDown, platform::touchMoved, platform::touchUp, platform::touchCancelled});
    }
    ~TouchWiring() override {
        if (input_) input_->setTouchRoute({});
    }
    platform::InputSystem* input_;
};

// The weapons are heard unless the player switched the sound off (setting 2).
struct WeaponSoundRule final : EngineService {
    explicit WeaponSoundRule(Engine&) {
        platform::WeaponSound::setHeard([] { return Preferences::Instance().Sound() != 2; });
    }
    ~WeaponSoundRule() override { platform::WeaponSound::setHeard({}); }
};

template <class S> platform::ServiceRegistration registration(int order) {
    return {order, [](Engine& e) -> std::unique_ptr<EngineService> { return std::make_unique<S>(e); }};
}
} // namespace

void addStandardServices(platform::EngineOptions& options, platform::AdAvailability ads) {
    // Before every self-registered service (input is 5), so that all of them may use these.
    options.services.push_back(registration<StoreService>(1));
    options.services.push_back(registration<AnalyticsService>(2));
    options.services.push_back({3, [ads](Engine& e) -> std::unique_ptr<EngineService> {
                                    return std::make_unique<AdService>(e, ads);
                                }});
    options.services.push_back(registration<DeviceService>(4));
    options.services.push_back(registration<ClipsService>(4));
    options.services.push_back(registration<TouchWiring>(75)); // after input (5) and the canvases (70)
    options.services.push_back(registration<WeaponSoundRule>(4));
}

} // namespace app
