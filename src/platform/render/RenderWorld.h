#pragma once
// The renderer's side of the scene: which renderers, cameras, lights, skies and particle systems are on
// (each joins when it is enabled on a shown object and leaves when that stops), the models they draw, and
// the frame those add up to. No GL here: a headless run keeps all of it, only without a window to draw in.
#include "platform/core/EngineService.h"
#include "platform/render/FrameView.h"
#include "platform/render/Model.h"

#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {

class Engine;
class MeshRenderer;
class Camera;
class DirectionalLight;
class PointLight;
class Sky;
class ParticleSystem;

// Components in the order they were enabled. Entries leave in their component's disabled call, which the
// engine always makes before destroying it, so an entry never outlives its component.
template <class T> class EnabledList {
  public:
    void add(T& item) { items_.push_back(&item); }
    void remove(T& item) { std::erase(items_, &item); }
    const std::vector<T*>& items() const { return items_; }

  private:
    std::vector<T*> items_;
};

class RenderWorld : public EngineService {
  public:
    explicit RenderWorld(Engine& engine) : engine_(engine) {}

    // The running engine's; current() throws when there is none, find() gives nullptr.
    static RenderWorld& current();
    static RenderWorld* find();

    // A model under content/models, read once; throws ContentError naming the file and the part.
    std::shared_ptr<const Model> model(const std::string& name);
    // What is wrong with a renderer's mesh name, or "".
    std::string checkMesh(const std::string& name);
    static std::string modelLabel(const std::string& name) { return "content/models/" + name + ".json"; }

    EnabledList<MeshRenderer>& renderers() { return renderers_; }
    EnabledList<Camera>& cameras() { return cameras_; }
    EnabledList<DirectionalLight>& lights() { return lights_; }
    EnabledList<PointLight>& pointLights() { return pointLights_; }
    EnabledList<Sky>& skies() { return skies_; }
    EnabledList<ParticleSystem>& particleSystems() { return particleSystems_; }

    Camera* mainCamera() const;
    Sky* currentSky() const;

    // The frame as the main camera sees it, for a picture `aspect` times as wide as it is high. Objects
    // wholly outside the camera's view are left out, and so are small or flat ones wholly beyond the end
    // of the sky's fog (reaching less than smallReach from their origin).
    void collect(float aspect, FrameView& out);
    static constexpr float smallReach = 8.0f;
    // Below this ambient brightness (0 to 1) the scene is dark, and lamps that shine only then come on.
    static constexpr float darkAmbient = 0.15f;

  private:
    void collectPointLights(FrameView& out);
    void addRenderer(MeshRenderer& renderer, const std::array<glm::vec4, 6>& planes, const glm::mat4& view,
                     FrameView& out);
    TextureKind texture(const std::string& name);

    Engine& engine_;
    glm::vec3 eyePosition_{0.0f};
    float fogCullDistance_ = 0;
    std::map<std::string, std::shared_ptr<const Model>, std::less<>> models_;
    std::set<std::string, std::less<>> warnedTextures_;
    struct SortKey {
        float distance;
        std::uint32_t index;
    };
    std::vector<SortKey> sortKeys_;
    EnabledList<MeshRenderer> renderers_;
    EnabledList<Camera> cameras_;
    EnabledList<DirectionalLight> lights_;
    EnabledList<PointLight> pointLights_;
    EnabledList<Sky> skies_;
    EnabledList<ParticleSystem> particleSystems_;
};

} // namespace platform
