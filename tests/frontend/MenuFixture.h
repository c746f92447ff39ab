#pragma once
// The game's own "MainMenu" scene over a fresh data folder; preference values can be written before the
// scene loads, as an earlier run would have left them.
#include "../platform/core/EngineFixture.h"
#include "app/StandardServices.h"

#include "frontend/LiveMenuHandler.h"
#include "platform/core/EventLog.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchRouting.h"
#include "progress/Preferences.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class MenuTest : public ::testing::Test {
  protected:
    void TearDown() override { engine_.reset(); }

    platform::Engine& startEngine(platform::AdAvailability ads = platform::AdAvailability::Present) {
        platform::EngineOptions options;
        options.contentDir = STAGSHIFT_SOURCE_CONTENT_DIR;
        options.dataDir = data_.path();
        app::addStandardServices(options, ads);
        engine_ = std::make_unique<platform::Engine>(options);
        return *engine_;
    }
    // Starts the engine on an empty store, lets `before` write the store as an earlier run would have, then
    // loads the menu.
    void openMenu(const std::function<void(platform::PreferencesStore&)>& before = {},
                  platform::AdAvailability ads = platform::AdAvailability::Present) {
        startEngine(ads);
        store().deleteAll(); // each opening is a run of its own
        if (before) before(store());
        Preferences::Instance().Load();
        engine_->loadSceneNow("MainMenu");
        frames(1);
    }
    // Loads the menu scene again, as leaving a level does.
    void reopenMenu() {
        engine_->loadScene("MainMenu");
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_->frame(1.0 / 60.0);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    // A key's press and release, a frame each: a tap of the named input.
    void key(const char* input) {
        platform::Input::press(input);
        frames(1);
        platform::Input::release(input);
        frames(1);
    }
    platform::PreferencesStore& store() { return engine_->require<platform::PreferencesStore>(); }
    platform::SceneObject& at(const std::string& path) {
        platform::SceneObject* o = engine_->findPath(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    std::string textAt(const std::string& path) { return at(path).getComponent<platform::Text>()->text; }
    template <class T> T& component(const std::string& path) {
        T* c = at(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component at " + path);
        return *c;
    }
    // A finger's tap at the centre of the button, as a player makes it: fails when it is hidden, covered, off
    // the screen or not interactable.
    void press(const std::string& path) {
        platform::SceneObject& o = at(path);
        const auto probe = platform::ui::probePress(o);
        if (!probe || probe->taker.get() != &o || !o.getComponent<platform::Button>()->interactable)
            throw std::runtime_error(path + " cannot be reached by a finger or is not interactable");
        platform::ui::tapAtPixels(probe->pixels);
    }
    bool reachable(const std::string& path) {
        platform::SceneObject& o = at(path);
        const auto probe = platform::ui::probePress(o);
        return o.activeInHierarchy() && probe && probe->taker.get() == &o;
    }
    std::vector<nlohmann::ordered_json> drainEvents() { return engine_->events().drain(); }
    // The clips played since the last drain, in order.
    std::vector<std::string> clips() {
        std::vector<std::string> out;
        for (const auto& e : drainEvents())
            if (e["kind"] == "sound") out.push_back(e["clip"].get<std::string>());
        return out;
    }
    std::vector<std::string> labels(const std::vector<nlohmann::ordered_json>& events) {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e["kind"] == "analytics") out.push_back(e["label"].get<std::string>());
        return out;
    }
    // From the main menu into the garage: the showcase's last step shows Play at once.
    void openGarage() {
        component<LiveMenuHandler>("/Canvas/MainMenuPanel").showPlay();
        press("/Canvas/MainMenuPanel/Play");
        frames(1);
    }
    void openModeScreen() {
        openGarage();
        press("/Canvas/RobotSelectionPanel/Select");
        frames(1);
    }

    testing_support::TempFolder data_;
    std::unique_ptr<platform::Engine> engine_;
};
