/*
 * Gathers what there is to draw for one camera and one frame. Components such as PointLight and
 * ParticleSystem add themselves to the lists held here while enabled, and collect() reads the
 * lists into a FrameView. Its order matters: point lights need the ambient colour and eye position
 * already in the view, and addRenderer() needs the planes, eyePosition_ and fogCullDistance_.
 * Models are loaded on first use and kept by name.
 */
#include "platform/render/RenderWorld.h"

#include "platform/core/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PointLight.h"
#include "platform/render/Sky.h"

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <array>
#include <limits>

namespace platform {

[[maybe_unused]] static const bool registered =
    registerService(60, [](Engine& e) { return std::make_unique<RenderWorld>(e); });

namespace {
Color operator*(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

float largestScale(const glm::mat4& m) {
    return std::max(
        {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// The six planes of the view volume, pointing inwards, normalised.
std::array<glm::vec4, 6> viewPlanes(const glm::mat4& m) {
    // glm stores columns, so the rows are picked out by hand. A point is in view when -w <= x <= w
    // in clip space, and likewise for y and z, which makes row3 + row0 and row3 - row0 the left
    // and right planes.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]), row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]), row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    std::array<glm::vec4, 6> planes = {row3 + row0, row3 - row0, row3 + row1,
                                       row3 - row1, row3 + row2, row3 - row2};
    // Unit normals make the plane equation give a distance in world units, which outside()
    // compares with a radius.
    for (glm::vec4& p : planes)
        p /= std::max(glm::length(glm::vec3(p)), 1e-12f);
    return planes;
}

// Only a sphere wholly behind one plane counts as outside: with radius 2, a signed distance of
// -1.5 is kept and -2.5 is not. Near the volume's corners a sphere may be kept though none of it
// is in view.
bool outside(const std::array<glm::vec4, 6>& planes, glm::vec3 centre, float radius) {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return true;
    return false;
}

// Depth along the viewing axis, not straight-line distance. View space looks down -Z, so points in
// front come out positive.
float viewDistance(const glm::mat4& view, glm::vec3 point) {
    return -(view * glm::vec4(point, 1.0f)).z;
}
} // namespace

RenderWorld* RenderWorld::find() {
    return Engine::running() ? Engine::current().service<RenderWorld>() : nullptr;
}

RenderWorld& RenderWorld::current() {
    RenderWorld* world = find();
    if (!world) throw std::logic_error("the render world service is not running");
    return *world;
}

std::shared_ptr<const Model> RenderWorld::model(const std::string& name) {
    if (auto it = models_.find(name); it != models_.end()) return it->second;
    const std::string label = modelLabel(name);
    // The name is checked before it becomes part of a path. Failures throw and are not cached, so
    // a later call looks for the file again.
    if (!isSafeContentName(name, true)) throw ContentError(label + ": not a usable model name");
    const auto file = engine_.content().root() / "models" / (name + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw ContentError("no primitive or model named \"" + name +
                           "\" (primitives: " + primitiveNameList() + "; models live in content/models)");
    auto loaded = std::make_shared<const Model>(parseModel(engine_.content().readJson(file, label), label));
    models_.emplace(name, loaded);
    return loaded;
}

// Returns "" when the name can be used. A primitive's name is accepted before any file is looked
// for; a model that passes has been loaded and cached on the way.
std::string RenderWorld::checkMesh(const std::string& name) {
    if (name.empty())
        return "names no mesh (a primitive: " + primitiveNameList() + ", or a model in content/models)";
    if (primitiveNamed(name)) return {};
    try {
        model(name);
    } catch (const ContentError& e) {
        return e.what();
    }
    return {};
}

Camera* RenderWorld::mainCamera() const {
    Camera* best = nullptr;
    // At equal depth the later camera in the list wins, because of >=.
    for (Camera* c : cameras_.items())
        if (!best || c->depth >= best->depth) best = c;
    return best;
}

Sky* RenderWorld::currentSky() const {
    return skies_.items().empty() ? nullptr : skies_.items().back();
}

TextureKind RenderWorld::texture(const std::string& name) {
    if (auto kind = textureNamed(name)) return *kind;
    // insert() tells whether the name is new, so an unknown pattern is logged once and not on
    // every frame.
    if (warnedTextures_.insert(name).second)
        log::warning("unknown surface pattern \"", name, "\" drawn plain (patterns: ", textureNameList(),
                     ")");
    return TextureKind::None;
}

void RenderWorld::addRenderer(MeshRenderer& renderer, const std::array<glm::vec4, 6>& planes,
                              const glm::mat4& view, FrameView& out) {
    const MeshRenderer::Shape& shape = renderer.shape(*this);
    if (!shape.primitive && !shape.model) return;
    const glm::mat4 world = renderer.object().worldMatrix();
    const glm::vec3 origin(world[3]);
    // Radius of a sphere about the object's origin, grown by the largest axis scale: a box scaled
    // 1, 3, 2 gets 0.8661 * 3, about 2.6.
    const float reach =
        (shape.model ? shape.model->boundingRadius : primitiveBoundingRadius(*shape.primitive)) *
        largestScale(world);
    if (outside(planes, origin, reach)) return;
    // Wholly beyond the end of the fog it would come out in the fog's own colour, as the ground behind it
    // does: small things and things lying flat are left out there. Tall large ones stay, for the skyline.
    if (glm::distance(origin, eyePosition_) - reach >= fogCullDistance_) {
        // A box scaled 20 x 0.1 x 20 reaches about 17, yet is left out here because its Y axis is
        // shorter than 0.5.
        const bool flat = shape.primitive &&
                          (*shape.primitive == Primitive::Box || *shape.primitive == Primitive::Plane) &&
                          glm::length(glm::vec3(world[1])) < 0.5f;
        if (flat || reach < smallReach) return;
    }

    // Alpha within 0.001 of 1 counts as opaque, so rounding in the colour product does not send an
    // item to the sorted list.
    auto place = [&](DrawItem item) {
        item.distance = viewDistance(view, glm::vec3(item.world[3]));
        (item.color.a < 0.999f ? out.transparent : out.opaque).push_back(item);
    };
    // A material tints the item's colour and replaces its uv settings, but an empty texture name
    // leaves the part's own pattern in place.
    auto dressed = [&](DrawItem item, const Material* material) {
        if (!material) return item;
        item.color = item.color * material->color;
        if (!material->texture.empty()) item.texture = texture(material->texture);
        item.uvOffset = material->mainTextureOffset;
        item.uvScale = material->mainTextureScale;
        return item;
    };
    if (shape.primitive) {
        static const Material plain;
        DrawItem item;
        item.mesh = *shape.primitive;
        item.world = world;
        place(dressed(item, renderer.materials.empty() ? &plain : &renderer.materials.front()));
        return;
    }
    for (const ModelPart& part : shape.model->parts) {
        DrawItem item;
        item.mesh = part.mesh;
        item.world = world * part.local;
        item.color = part.color;
        item.texture = part.texture;
        // A part with a negative material index is drawn with its own colour and pattern alone.
        place(part.material >= 0 ? dressed(item, renderer.drawingMaterial(part.material)) : item);
    }
}

void RenderWorld::collectPointLights(FrameView& out) {
    const Color& a = out.sky.ambient;
    // Weighted brightness of the ambient light; the weights add up to 1, so an even grey of 0.1
    // gives 0.1.
    const bool dark = 0.2126f * a.r + 0.7152f * a.g + 0.0722f * a.b < darkAmbient;
    struct Near {
        float distance;
        const PointLight* light;
    };
    std::vector<Near> near;
    for (const PointLight* light : pointLights_.items()) {
        if (light->darkOnly && !dark) continue;
        if (light->intensity <= 0 || light->range <= 0) continue;
        // How far the light's reach is from the eye: a lamp whose light reaches the eye's place counts first.
        const float d = glm::distance(light->object().position(), out.cameraPosition) - light->range;
        near.push_back({d, light});
    }
    const std::size_t keep = std::min(near.size(), FrameView::maxPointLights);
    std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(keep), near.end(),
                      [](const Near& x, const Near& y) { return x.distance < y.distance; });
    for (std::size_t i = 0; i < keep; ++i) {
        const PointLight& l = *near[i].light;
        out.pointLights.push_back(
            {l.object().position(), l.range, glm::vec3(l.color.r, l.color.g, l.color.b) * l.intensity});
    }
}

void RenderWorld::collect(float aspect, FrameView& out) {
    out.clear();
    const Camera* camera = mainCamera();
    if (!camera) return;
    out.hasCamera = true;
    out.view = camera->viewMatrix();
    out.projection = camera->projectionMatrix(aspect);
    const SceneObject& eye = camera->object();
    out.cameraPosition = eye.position();
    out.cameraRight = eye.right();
    out.cameraUp = eye.up();

    out.sky = SkyView{};
    if (const Sky* sky = currentSky()) {
        out.sky.top = sky->material.topColor;
        out.sky.horizon = sky->material.horizonColor;
        out.sky.ground = sky->material.groundColor;
        out.sky.ambient = sky->ambientColor;
        out.sky.fog = sky->fog;
        out.sky.fogColor = sky->fogColor;
        out.sky.fogStart = sky->fogStart;
        out.sky.fogEnd = sky->fogEnd;
    }
    for (const DirectionalLight* light : lights_.items()) {
        if (out.lights.size() == FrameView::maxLights) break;
        const glm::vec3 d = light->direction();
        const float k = std::max(light->intensity, 0.0f);
        out.lights.push_back({glm::length(d) > 1e-6f ? glm::normalize(d) : glm::vec3(0, -1, 0),
                              glm::vec3(light->color.r, light->color.g, light->color.b) * k});
    }

    collectPointLights(out);

    eyePosition_ = out.cameraPosition;
    // Infinity turns off the fog test in addRenderer() when there is no fog or its end does not
    // lie beyond its start.
    fogCullDistance_ = out.sky.fog && out.sky.fogEnd > out.sky.fogStart
                           ? out.sky.fogEnd
                           : std::numeric_limits<float>::infinity();
    const auto planes = viewPlanes(out.projection * out.view);
    for (MeshRenderer* renderer : renderers_.items())
        addRenderer(*renderer, planes, out.view, out);
    // Blended items are listed from far to near by the depth of their origins; opaque ones stay in
    // the order they were found.
    std::sort(out.transparent.begin(), out.transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

    const glm::vec3 eyeForward = eye.forward();
    for (const ParticleSystem* system : particleSystems_.items()) {
        const auto& particles = system->particles();
        if (particles.empty()) continue;
        // The reference holds only until the next emplace_back, which may move the batches.
        ParticleBatch& batch = out.particles.emplace_back();
        batch.additive = system->additive;
        batch.distance = viewDistance(out.view, system->object().position());
        // Glowing particles add up in any order; the others must cover from far to near. Sorting small keys
        // and copying once is cheaper than sorting the particles themselves.
        sortKeys_.clear();
        for (std::size_t i = 0; i < particles.size(); ++i)
            sortKeys_.push_back({glm::dot(particles[i].position - out.cameraPosition, eyeForward),
                                 static_cast<std::uint32_t>(i)});
        if (!batch.additive)
            std::sort(sortKeys_.begin(), sortKeys_.end(),
                      [](const SortKey& a, const SortKey& b) { return a.distance > b.distance; });
        batch.particles.reserve(particles.size());
        for (const SortKey& key : sortKeys_) {
            const ParticleSystem::Particle& p = particles[key.index];
            // A lifetime of 0 would divide by zero, so such a particle counts as spent and gets
            // alpha 0. A particle a quarter through its life keeps 0.75 of its alpha.
            const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
            Color c = p.color;
            c.a *= 1.0f - t; // fade out over the particle's life
            batch.particles.push_back({p.position, p.size, c, key.distance});
        }
    }
    // Whole batches are ordered by their object's depth, so the particles of two systems are not
    // interleaved.
    std::sort(out.particles.begin(), out.particles.end(),
              [](const ParticleBatch& a, const ParticleBatch& b) { return a.distance > b.distance; });
}

} // namespace platform
