/*
 * Breaks an object into flying pieces. A request gathers the active renderers under the target,
 * describes what they draw as pieces, switches the renderers off and gives each piece an object
 * with a body, thrown outwards from the pieces' common centre. Fragments join the back of one
 * list, so its front is the oldest: making room removes from there, while the frame call fades
 * fragments and removes those whose life is over. The most recently created component is the one
 * found through the shared reference.
 */
#include "platform/shatter/MeshShatter.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/RenderWorld.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

DECLARE_COMPONENT(MeshShatter, Component) {
    type.field("maxFragments", &MeshShatter::maxFragments)
        .field("fragmentLife", &MeshShatter::fragmentLife)
        .field("fadeShare", &MeshShatter::fadeShare)
        .field("burstSpeed", &MeshShatter::burstSpeed)
        .field("primitivePieces", &MeshShatter::primitivePieces)
        .op("Shatter", &MeshShatter::Shatter)
        .readOnly("requests", &MeshShatter::requests)
        .readOnly("fragments", &MeshShatter::fragments);
}

namespace {

Ref<MeshShatter> currentShatter;

const char* textureName(TextureKind kind) {
    switch (kind) {
    case TextureKind::Checker:
        return "checker";
    case TextureKind::Stripes:
        return "stripes";
    case TextureKind::Noise:
        return "noise";
    case TextureKind::Tracks:
        return "tracks";
    case TextureKind::Bands:
        return "bands";
    case TextureKind::None:
        break;
    }
    return "";
}

// Half the extents of a primitive of scale 1 (see PrimitiveMesh.h for their sizes).
glm::vec3 halfExtents(Primitive primitive) {
    switch (primitive) {
    case Primitive::Cylinder:
    case Primitive::Capsule:
        return {0.5f, 1.0f, 0.5f};
    case Primitive::Plane:
        return {5.0f, 0.01f, 5.0f};
    case Primitive::Box:
    case Primitive::Sphere:
        break;
    }
    return glm::vec3(0.5f);
}

} // namespace

namespace shatter_parts {
// A world matrix as placement, rotation and scale (shear, which our hierarchies never make, is dropped).
struct Placement {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

Placement decompose(const glm::mat4& m) {
    Placement p;
    p.position = glm::vec3(m[3]);
    glm::vec3 axes[3] = {glm::vec3(m[0]), glm::vec3(m[1]), glm::vec3(m[2])};
    // A column's length is its scale and its direction the axis: (0, 0, -2) gives scale 2 and axis
    // (0, 0, -1). A column near zero has no direction, so the identity axis replaces it and avoids
    // a division by zero.
    for (int i = 0; i < 3; ++i) {
        p.scale[i] = glm::length(axes[i]);
        axes[i] = p.scale[i] > 1e-6f ? axes[i] / p.scale[i] : glm::vec3(i == 0, i == 1, i == 2);
    }
    p.rotation = glm::normalize(glm::quat_cast(glm::mat3(axes[0], axes[1], axes[2])));
    return p;
}

} // namespace shatter_parts
using shatter_parts::decompose;
using shatter_parts::Placement;

// What a fragment will look like, worked out before any object is made. The material is held by
// value, so later changes to the source renderer do not reach it.
struct MeshShatter::Piece {
    Primitive mesh = Primitive::Box;
    Placement at;
    Material material;
};

MeshShatter* MeshShatter::current() {
    MeshShatter* s = currentShatter.get();
    return s && !s->object().isDestroyed() ? s : nullptr;
}

void MeshShatter::onCreate() {
    currentShatter = this;
}

void MeshShatter::onDestroy() {
    // Cleared only by its current holder, so a shatterer created before the old one is destroyed
    // keeps its place.
    if (currentShatter.get() == this) currentShatter = Ref<MeshShatter>();
    // Fragments outlive no shatterer: nothing would fade or remove them.
    if (!Engine::current().sceneUnloading())
        for (Fragment& f : live_)
            if (SceneObject* root = f.root.get()) Engine::current().destroy(*root);
    live_.clear();
}

// Counts instead of taking the list's size, because fragments destroyed elsewhere stay listed
// until the next frame or the next request clears them.
int MeshShatter::fragments() const {
    int alive = 0;
    for (const Fragment& f : live_)
        if (SceneObject* root = f.root.get(); root && !root->isDestroyed()) ++alive;
    return alive;
}

void MeshShatter::Shatter(ObjectRef target) {
    // Counted before any check, so requests that shatter nothing are included.
    ++requests_;
    SceneObject* object = target.get();
    if (!object) {
        log::warning("MeshShatter: nothing to shatter (an empty or destroyed object)");
        return;
    }
    if (object->isDestroyed()) return;

    // Gather first, so an object whose renderers are already off (shattered before) makes nothing.
    std::vector<MeshRenderer*> renderers;
    std::vector<SceneObject*> stack{object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // An inactive object cuts off its whole branch.
        if (!o->activeInHierarchy()) continue;
        for (MeshRenderer* r : o->getComponents<MeshRenderer>())
            if (r->activeAndEnabled()) renderers.push_back(r);
        // Pushed in reverse so that the first child is taken off first. This order decides which
        // pieces survive when the cap cuts the list.
        for (std::size_t i = o->childCount(); i-- > 0;)
            stack.push_back(o->child(i));
    }
    if (renderers.empty()) return;

    RenderWorld* world = RenderWorld::find();
    std::vector<Piece> pieces;
    for (MeshRenderer* r : renderers) {
        const glm::mat4 placed = r->object().worldMatrix();
        if (world) {
            const MeshRenderer::Shape& shape = r->shape(*world);
            if (shape.model) {
                for (const ModelPart& part : shape.model->parts) {
                    Piece p;
                    p.mesh = part.mesh;
                    p.at = decompose(placed * part.local);
                    const Material* worn = part.material >= 0 ? r->drawingMaterial(part.material) : nullptr;
                    p.material.color = part.color;
                    if (worn) {
                        // The part's colour is tinted by the material: 0.5 times 0.8 draws as 0.4.
                        // A texture named by the part replaces the material's own.
                        p.material.color = {part.color.r * worn->color.r, part.color.g * worn->color.g,
                                            part.color.b * worn->color.b, part.color.a * worn->color.a};
                        p.material.texture = worn->texture;
                    }
                    if (part.texture != TextureKind::None) p.material.texture = textureName(part.texture);
                    pieces.push_back(std::move(p));
                }
                continue;
            }
            if (!shape.primitive) continue; // a wrong mesh name, already warned about by the renderer
        }
        Piece p;
        // Reached for plain primitives, and for every renderer when there is no render world; a
        // name that is no primitive then counts as a box.
        p.mesh = primitiveNamed(r->mesh).value_or(Primitive::Box);
        p.at = decompose(placed);
        if (!r->materials.empty()) p.material = r->materials.front();
        pieces.push_back(std::move(p));
    }

    // One primitive alone breaks into smaller copies of itself, one per corner of its box.
    if (pieces.size() == 1) {
        // Copied, not referenced, because the list is cleared next.
        const Piece whole = pieces.front();
        pieces.clear();
        const int count = std::clamp(primitivePieces, 2, 8);
        for (int i = 0; i < count; ++i) {
            // The bits of i choose the corner: 5 is binary 101, so x and z are positive and y
            // negative. A box of scale 2 gets copies of scale 1 centred 0.5 out on each axis, so
            // eight of them fill it exactly.
            const glm::vec3 corner(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
            Piece p = whole;
            p.at.scale = whole.at.scale * 0.5f;
            p.at.position =
                whole.at.position + whole.at.rotation * (corner * halfExtents(whole.mesh) * whole.at.scale);
            pieces.push_back(std::move(p));
        }
    }

    // Done even when the cap leaves no pieces, so the object disappears either way and a second
    // request finds nothing to break.
    for (MeshRenderer* r : renderers)
        r->setEnabled(false);

    const int cap = std::max(maxFragments, 0);
    if (static_cast<int>(pieces.size()) > cap) pieces.resize(static_cast<std::size_t>(cap));
    if (pieces.empty()) return;
    makeRoom(static_cast<int>(pieces.size()));

    // Taken after the cut, so it is the middle of the pieces that will really fly.
    glm::vec3 centre(0.0f);
    for (const Piece& p : pieces)
        centre += p.at.position;
    centre /= static_cast<float>(pieces.size());
    const double now = Engine::current().clock().time();
    for (const Piece& p : pieces)
        makeFragment(p, centre, now);
}

void MeshShatter::makeRoom(int wanted) {
    // Forget fragments removed by someone else, then make way from the oldest.
    std::erase_if(live_, [](const Fragment& f) { return !f.root || f.root->isDestroyed(); });
    // With a maximum of 40, 35 alive and 10 wanted, the 5 oldest go. The caller has already cut
    // wanted to the maximum, so an empty list always has room.
    while (!live_.empty() && static_cast<int>(live_.size()) + wanted > maxFragments)
        removeOldest();
}

void MeshShatter::removeOldest() {
    // The list must not be empty here; the loop in makeRoom checks that first.
    if (SceneObject* root = live_.front().root.get()) Engine::current().destroy(*root);
    live_.pop_front();
}

void MeshShatter::makeFragment(const Piece& piece, glm::vec3 centre, double now) {
    Engine& engine = Engine::current();
    RandomGenerator& random = engine.random();

    SceneObject& root = engine.createObject("Fragment");
    root.setLayer(fragmentLayer);
    root.setPosition(piece.at.position);
    root.setRotation(piece.at.rotation);
    // The scale sits on a child, so the root with the body and collider stays unscaled. Fading
    // shrinks only what is drawn, not what collides.
    SceneObject& shown = engine.createObject("Piece", &root);
    shown.setLayer(fragmentLayer);
    shown.setLocalScale(piece.at.scale);
    MeshRenderer& renderer = shown.addComponent<MeshRenderer>();
    renderer.mesh = primitiveName(piece.mesh);
    renderer.setMaterials({piece.material});

    const glm::vec3 half = halfExtents(piece.mesh) * piece.at.scale;
    RigidBody& body = root.addComponent<RigidBody>();
    // Eight times the product of the half extents is the volume of the surrounding box, so a unit
    // box weighs 1 and one of scale 2 weighs 8. The clamp keeps slivers and huge pieces within a
    // workable range.
    body.setMass(std::clamp(8.0f * half.x * half.y * half.z, 0.05f, 20.0f));
    body.setDrag(0.2f);

    // The collider a little smaller than the piece, so neighbours of one model do not start wedged together.
    if (piece.mesh == Primitive::Sphere) {
        root.addComponent<SphereCollider>().setRadius(
            std::max(0.02f, 0.8f * std::max({half.x, half.y, half.z})));
    } else {
        // 1.6 times the half extents is 0.8 of the full size, the same share the sphere's radius
        // gets. The floor of 0.02 keeps flat pieces from having a collider without thickness.
        root.addComponent<BoxCollider>().setSize(glm::max(half * 1.6f, glm::vec3(0.02f)));
    }
    glm::vec3 away = piece.at.position - centre;
    // A piece at the centre, such as a lone one, has no outward direction and is steered by the
    // jitter alone. The jitter's y is always positive, which lifts the burst.
    away = glm::length2(away) > 1e-6f ? glm::normalize(away) : glm::vec3(0.0f);
    const glm::vec3 jitter(random.range(-0.4f, 0.4f), random.range(0.3f, 0.9f), random.range(-0.4f, 0.4f));
    glm::vec3 direction = away + jitter;
    direction = glm::length2(direction) > 1e-6f ? glm::normalize(direction) : glm::vec3(0, 1, 0);
    body.setVelocity(direction * burstSpeed * random.range(0.7f, 1.3f));
    body.setAngularVelocity(
        {random.range(-6.0f, 6.0f), random.range(-6.0f, 6.0f), random.range(-6.0f, 6.0f)});

    Fragment f;
    f.root = &root;
    f.piece = &shown;
    f.renderer = &renderer;
    // The original scale and alpha are kept so that each fading step starts from them instead of
    // shrinking an already shrunken value.
    f.pieceScale = piece.at.scale;
    f.alpha = piece.material.color.a;
    f.born = now;
    live_.push_back(std::move(f));
}

void MeshShatter::onFrame() {
    if (live_.empty()) return;
    Engine& engine = Engine::current();
    const double now = engine.clock().time();
    // Read anew each frame, so a changed life or fade share also affects fragments already flying.
    // A life of zero removes them at the next frame call.
    const double life = std::max(fragmentLife, 0.0f);
    // A life of 4 with a fade share of 0.25 starts fading at 3; at age 3.5 half is left. With a
    // share of 0, fading would start at the end of life, where the fragment is already removed, so
    // the division below never meets zero.
    const double fadeFrom = life * (1.0 - std::clamp(fadeShare, 0.0f, 1.0f));
    std::erase_if(live_, [&](Fragment& f) {
        SceneObject* root = f.root.get();
        if (!root || root->isDestroyed()) return true;
        const double age = now - f.born;
        if (age >= life) {
            engine.destroy(*root);
            return true;
        }
        if (age > fadeFrom) {
            const float left = static_cast<float>((life - age) / (life - fadeFrom));
            // The size stops at a twentieth so the scale never reaches zero, while the alpha goes
            // on falling towards nothing.
            if (SceneObject* piece = f.piece.get())
                piece->setLocalScale(f.pieceScale * std::max(left, 0.05f));
            if (MeshRenderer* r = f.renderer.get()) r->material().color.a = f.alpha * left;
        }
        return false;
    });
}

} // namespace platform
