#pragma once
// Everything one frame draws, gathered from the scene without touching GL, so what a player would see can
// be worked out (and checked) headless. The GL renderer only turns it into pixels.
#include "platform/core/Value.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/ProceduralTexture.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace platform {

struct DrawItem {
    Primitive mesh = Primitive::Box;
    TextureKind texture = TextureKind::None;
    glm::mat4 world{1.0f};
    Color color;
    glm::vec2 uvOffset{0.0f};
    glm::vec2 uvScale{1.0f};
    float distance = 0; // from the camera, along its view
};

struct DrawParticle {
    glm::vec3 position;
    float size;
    Color color;
    float distance; // from the camera, along its view
};

struct ParticleBatch {
    bool additive = false;
    float distance = 0;
    std::vector<DrawParticle> particles; // far to near
};

struct LightView {
    glm::vec3 direction; // the way the light travels
    glm::vec3 color;     // colour times intensity
};

struct PointLightView {
    glm::vec3 position;
    float range;
    glm::vec3 color; // colour times intensity
};

struct SkyView {
    Color top{0.32f, 0.52f, 0.85f, 1};
    Color horizon{0.72f, 0.82f, 0.94f, 1};
    Color ground{0.36f, 0.34f, 0.31f, 1};
    Color ambient{0.45f, 0.45f, 0.5f, 1};
    bool fog = false;
    Color fogColor{0.7f, 0.75f, 0.8f, 1};
    float fogStart = 0, fogEnd = 300;
};

struct FrameView {
    bool hasCamera = false;
    glm::mat4 view{1.0f}, projection{1.0f};
    glm::vec3 cameraPosition{0.0f}, cameraRight{1, 0, 0}, cameraUp{0, 1, 0};
    SkyView sky;
    std::vector<LightView> lights;           // at most maxLights
    std::vector<PointLightView> pointLights; // the lamps nearest the camera, at most maxPointLights
    std::vector<DrawItem> opaque;            // any order
    std::vector<DrawItem> transparent;       // far to near
    std::vector<ParticleBatch> particles;    // far to near
    static constexpr std::size_t maxLights = 4;
    static constexpr std::size_t maxPointLights = 8;

    void clear() {
        hasCamera = false;
        lights.clear();
        pointLights.clear();
        opaque.clear();
        transparent.clear();
        particles.clear();
    }
};

} // namespace platform
