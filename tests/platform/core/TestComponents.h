#pragma once
// Components that write what the engine calls into one shared log, for tests of the engine's rules.
#include "platform/core/Component.h"
#include "platform/core/DamagePack.h"

#include <string>
#include <vector>

namespace testing_support {

std::vector<std::string>& callLog();

class Recorder : public platform::Component {
public:
    std::string label = "?";
    bool logFrames = false;
    int hits = 0;
    int lastDamage = 0;
    void onCreate() override { note("create"); }
    void onEnabled() override { note("enable"); }
    void onDisabled() override { note("disable"); }
    void onStart() override { note("start"); }
    void onFrame() override {
        if (logFrames) note("frame");
    }
    void onDestroy() override { note("destroy"); }
    void Ping() { note("ping"); }
    void Hit(int damage) {
        ++hits;
        lastDamage = damage;
    }
    void ApplyDamage(platform::DamagePack pack) { lastDamage = pack.Damage; }
    void note(const std::string& what) { callLog().push_back(label + ":" + what); }
};

// Runs before every other component.
class EarlyRecorder : public Recorder {};

} // namespace testing_support
