#pragma once
// A level's mood: mission 2 makes it a night level (dim sun, night sky, no ambient light).
#include "platform/core/Component.h"
#include "platform/render/Sky.h"

namespace platform {
class DirectionalLight;
}

class MissionAI : public platform::Component {
public:
    static platform::Ref<MissionAI> instance;
    int mission = 0;
    platform::Ref<platform::DirectionalLight> dirLight;
    platform::SkyMaterial nightMode;

    void onCreate() override { instance = this; }
    void onStart() override;
    void MissionDone() {}
};
