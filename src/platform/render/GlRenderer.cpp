/*
 * Draws a FrameView with GL: sky, opaque meshes, see-through meshes, particles, then overlays. The
 * constructor uploads the shapes, patterns and programs once; render() streams the per-instance
 * and per-particle data each frame. Mesh items pass through buildDrawBatches into one instance
 * buffer, and each resulting run becomes one instanced draw. Later passes rely on the GL state
 * earlier ones set, so their order matters. Construction, rendering and destruction all need the
 * window's context to be current.
 */
#include "platform/render/GlRenderer.h"

#include "platform/render/GlProgram.h"

#include "platform/render/DrawBatches.h"
#include "platform/render/FrameView.h"
#include "platform/render/OverlayPainters.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/ProceduralTexture.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

namespace {
constexpr int textureKinds = textureKindCount;
constexpr int patternSize = 64;

// One uploaded shape. The vertex array remembers the index buffer and the vertex layout, so
// binding it is enough to draw; count is the number of indices.
struct GpuMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei count = 0;
};

// What each instance of an instanced mesh draw brings (attribute locations 3 to 11 of the mesh shader).
struct MeshInstance {
    // The field order is free, since the attribute offsets are taken with offsetof, but the types
    // must match the component counts given in drawRuns.
    glm::mat4 model;
    glm::vec3 normal0, normal1, normal2;
    glm::vec4 color;
    glm::vec4 uvTransform; // offset, scale
};
// Locations 0 to 2 belong to the mesh's own position, normal and uv.
constexpr GLuint firstInstanceAttribute = 3;

// One corner of a particle's square. Centre, size and colour are repeated in all six vertices of a
// particle; only the corner differs.
struct ParticleVertex {
    glm::vec3 centre;
    glm::vec2 corner;
    float size;
    glm::vec4 color;
};

void setColor3(GLint location, const Color& c) {
    glUniform3f(location, c.r, c.g, c.b);
}
} // namespace

// All GL objects of the renderer, with zero standing for not yet made. The constructor fills this
// through gl_, so if a shader fails halfway the destructor still runs and releases what exists; GL
// ignores zero names on deletion.
struct GlRenderer::Resources {
    GLuint meshProgram = 0, skyProgram = 0, particleProgram = 0;
    std::array<GpuMesh, primitiveCount> meshes{}, coarseMeshes{};
    std::array<GLuint, textureKinds> textures{};
    GLuint emptyVao = 0;
    GLuint particleVao = 0, particleBuffer = 0;
    GLuint instanceBuffer = 0;
    // Kept between frames, like the two batch sets below, so that a steady scene soon stops
    // allocating.
    std::vector<ParticleVertex> particleScratch;
    std::vector<MeshInstance> instanceScratch;
    DrawBatches opaqueBatches, transparentBatches;
    bool batching = true;
    GlRenderer::Stats stats;

    // Uniform locations, looked up once after linking. A name the linked program does not use
    // gives -1, and GL ignores values sent there.
    struct {
        GLint viewProjection, texture, ambient, lightCount, lightDirection, lightColor, camera, fog, fogColor;
        GLint pointCount, pointPosition, pointColor;
    } mesh{};
    struct {
        GLint inverseViewProjection, camera, top, horizon, ground;
    } sky{};
    struct {
        GLint viewProjection, cameraRight, cameraUp, camera, fog, fogColor;
    } particle{};

    ~Resources() {
        glDeleteProgram(meshProgram);
        glDeleteProgram(skyProgram);
        glDeleteProgram(particleProgram);
        // Full and coarse shapes are separate uploads, so both sets have to be released.
        for (const auto* set : {&meshes, &coarseMeshes})
            for (const GpuMesh& m : *set) {
                glDeleteVertexArrays(1, &m.vao);
                glDeleteBuffers(1, &m.vertices);
                glDeleteBuffers(1, &m.indices);
            }
        glDeleteTextures(textureKinds, textures.data());
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteVertexArrays(1, &particleVao);
        glDeleteBuffers(1, &particleBuffer);
        glDeleteBuffers(1, &instanceBuffer);
    }
};

GlRenderer::GlRenderer(GlslDialect dialect) : gl_(std::make_unique<Resources>()) {
    Resources& r = *gl_;
    r.meshProgram = buildShaderProgram(dialect, shader_text::meshVertex, shader_text::meshFragment, "mesh");
    r.skyProgram = buildShaderProgram(dialect, shader_text::skyVertex, shader_text::skyFragment, "sky");
    r.particleProgram =
        buildShaderProgram(dialect, shader_text::particleVertex, shader_text::particleFragment, "particle");

    auto at = [](GLuint p, const char* name) { return glGetUniformLocation(p, name); };
    const GLuint m = r.meshProgram;
    // Filled by position: the order here must match the order in which the struct declares its
    // members, as every one is a GLint and a swap would compile.
    r.mesh = {at(m, "uViewProjection"), at(m, "uTexture"),    at(m, "uAmbient"),       at(m, "uLightCount"),
              at(m, "uLightDirection"), at(m, "uLightColor"), at(m, "uCamera"),        at(m, "uFog"),
              at(m, "uFogColor"),       at(m, "uPointCount"), at(m, "uPointPosition"), at(m, "uPointColor")};
    const GLuint s = r.skyProgram;
    r.sky = {at(s, "uInverseViewProjection"), at(s, "uCamera"), at(s, "uTop"), at(s, "uHorizon"),
             at(s, "uGround")};
    const GLuint p = r.particleProgram;
    r.particle = {at(p, "uViewProjection"), at(p, "uCameraRight"), at(p, "uCameraUp"),
                  at(p, "uCamera"),         at(p, "uFog"),         at(p, "uFogColor")};

    // Made before the loop because every mesh's vertex array is set up to draw from this one
    // buffer.
    glGenBuffers(1, &r.instanceBuffer);
    // Two rounds over the shapes, full first, then coarse: with N shapes, n = N + 2 is the coarse
    // form of shape 2.
    for (int n = 0; n < 2 * primitiveCount; ++n) {
        const int i = n % primitiveCount;
        const bool coarse = n >= primitiveCount;
        const MeshData data = buildPrimitive(static_cast<Primitive>(i), coarse);
        GpuMesh& g = (coarse ? r.coarseMeshes : r.meshes)[static_cast<std::size_t>(i)];
        glGenVertexArrays(1, &g.vao);
        glBindVertexArray(g.vao);
        glGenBuffers(1, &g.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &g.indices);
        // The index buffer binding is stored in the vertex array, so g.vao must already be bound
        // here.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        g.count = static_cast<GLsizei>(data.indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, r.instanceBuffer);
        // Nine locations: four matrix columns, three normal columns, colour and uv transform. The
        // divisor of 1 moves them on once per instance instead of once per vertex. Their pointers
        // are left to drawRuns, because the offset changes with each run.
        for (GLuint a = 0; a < 9; ++a) {
            glEnableVertexAttribArray(firstInstanceAttribute + a);
            glVertexAttribDivisor(firstInstanceAttribute + a, 1);
        }
    }

    glGenTextures(textureKinds, r.textures.data());
    for (int i = 0; i < textureKinds; ++i) {
        const auto kind = static_cast<TextureKind>(i);
        // The patternless kind is a single pixel, so plain items go through the same shader and
        // binding as patterned ones.
        const int size = kind == TextureKind::None ? 1 : patternSize;
        const std::vector<std::uint8_t> pixels = texturePixels(kind, size);
        glBindTexture(GL_TEXTURE_2D, r.textures[static_cast<std::size_t>(i)]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // Has to follow the upload it shrinks from. The minifying filter below needs the full
        // chain, or the texture would count as incomplete.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Repeating lets uv values run past 1, so a pattern can tile across a large surface.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }

    // Holds no attributes at all. The core profile refuses to draw without a bound vertex array,
    // even when the vertex shader needs no input.
    glGenVertexArrays(1, &r.emptyVao);
    glGenVertexArrays(1, &r.particleVao);
    glBindVertexArray(r.particleVao);
    glGenBuffers(1, &r.particleBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, r.particleBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
    glEnableVertexAttribArray(0);
    // The pointer call records the buffer bound at that moment, so particleBuffer keeps serving
    // this vertex array. Later frames only replace the buffer's contents.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, centre)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, size)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
    // Unbound so that buffer bindings made elsewhere cannot alter the particle layout.
    glBindVertexArray(0);
}

// Defined here, where Resources is a complete type, as unique_ptr needs that to delete it.
GlRenderer::~GlRenderer() = default;

void GlRenderer::setBatching(bool on) {
    gl_->batching = on;
}

bool GlRenderer::batching() const {
    return gl_->batching;
}

// Counts from the latest render(): mesh runs and their instances. Sky, particles and overlays are
// not included, and a frame without a camera leaves both at zero.
GlRenderer::Stats GlRenderer::lastStats() const {
    return gl_->stats;
}

// Sets the state it depends on instead of trusting what the last frame or an overlay left behind.
void GlRenderer::render(const FrameView& view, int width, int height) {
    Resources& r = *gl_;
    r.stats = {};
    glViewport(0, 0, width, height);
    // Clearing obeys both the scissor rectangle and the depth mask. A scissor left on would clear
    // only part of the picture, and a mask left off would keep the old depth values.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (view.hasCamera) {
        const glm::mat4 viewProjection = view.projection * view.view;
        const SkyView& sky = view.sky;
        // Start, end and an on/off flag packed into one uniform, shared by the mesh and particle
        // programs.
        const glm::vec3 fog(sky.fogStart, sky.fogEnd, sky.fog ? 1.0f : 0.0f);

        // The sky first, behind everything, without touching depth.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(r.skyProgram);
        // The inverse leads from clip space back to world space. A camera matrix that cannot be
        // inverted would give no usable sky, which is one reason the projection keeps its planes
        // apart.
        glUniformMatrix4fv(r.sky.inverseViewProjection, 1, GL_FALSE,
                           glm::value_ptr(glm::inverse(viewProjection)));
        glUniform3fv(r.sky.camera, 1, glm::value_ptr(view.cameraPosition));
        setColor3(r.sky.top, sky.top);
        setColor3(r.sky.horizon, sky.horizon);
        setColor3(r.sky.ground, sky.ground);
        glBindVertexArray(r.emptyVao);
        // Three vertices with no attributes behind them: the vertex shader has only the vertex
        // index to place them by.
        glDrawArrays(GL_TRIANGLES, 0, 3);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // The view mirrors Z (see Camera), which turns outward faces clockwise on screen.
        glFrontFace(GL_CW);
        // Uniform calls act on the program in use, so this must come before the mesh uniforms that
        // follow.
        glUseProgram(r.meshProgram);
        glUniformMatrix4fv(r.mesh.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        setColor3(r.mesh.ambient, sky.ambient);
        glUniform3fv(r.mesh.camera, 1, glm::value_ptr(view.cameraPosition));
        glUniform3fv(r.mesh.fog, 1, glm::value_ptr(fog));
        setColor3(r.mesh.fogColor, sky.fogColor);
        // Zero-filled to full length, because the upload sends every slot whatever the number of
        // lights. With two lights, slots 2 and 3 go up as zeros and the count says 2.
        std::array<glm::vec3, FrameView::maxLights> directions{}, colors{};
        for (std::size_t i = 0; i < view.lights.size() && i < FrameView::maxLights; ++i) {
            directions[i] = view.lights[i].direction;
            colors[i] = view.lights[i].color;
        }
        glUniform1i(r.mesh.lightCount,
                    static_cast<GLint>(std::min(view.lights.size(), FrameView::maxLights)));
        glUniform3fv(r.mesh.lightDirection, FrameView::maxLights, glm::value_ptr(directions[0]));
        glUniform3fv(r.mesh.lightColor, FrameView::maxLights, glm::value_ptr(colors[0]));
        std::array<glm::vec4, FrameView::maxPointLights> pointPositions{};
        std::array<glm::vec3, FrameView::maxPointLights> pointColors{};
        const std::size_t points = std::min(view.pointLights.size(), FrameView::maxPointLights);
        for (std::size_t i = 0; i < points; ++i) {
            // The range travels in w, which saves a separate uniform array.
            pointPositions[i] = glm::vec4(view.pointLights[i].position, view.pointLights[i].range);
            pointColors[i] = view.pointLights[i].color;
        }
        glUniform1i(r.mesh.pointCount, static_cast<GLint>(points));
        glUniform4fv(r.mesh.pointPosition, FrameView::maxPointLights, glm::value_ptr(pointPositions[0]));
        glUniform3fv(r.mesh.pointColor, FrameView::maxPointLights, glm::value_ptr(pointColors[0]));
        // The sampler reads texture unit 0, the unit made active next; drawRuns then only has to
        // bind a texture there.
        glUniform1i(r.mesh.texture, 0);
        glActiveTexture(GL_TEXTURE0);

        // Every instance of the frame goes up in one buffer; each run then points the instance
        // attributes at its share of it and draws once.
        // Round shapes only a few pixels across are drawn with few corners.
        const float pixelsPerUnit = view.projection[1][1] * static_cast<float>(height) * 0.5f;
        buildDrawBatches(view.opaque, false, r.batching, r.opaqueBatches, pixelsPerUnit);
        // Blending depends on order, so these items keep their far to near order and only matching
        // neighbours merge.
        buildDrawBatches(view.transparent, true, r.batching, r.transparentBatches, pixelsPerUnit);
        r.instanceScratch.clear();
        auto gather = [&](const std::vector<DrawItem>& items, const DrawBatches& batches) {
            for (std::uint32_t index : batches.order) {
                const DrawItem& item = items[index];
                // Keeps normals upright under uneven scale: a box stretched by 2 along X gets its
                // X normals halved, not doubled. A world matrix with a zero scale has no inverse,
                // so such an item's normals are meaningless.
                const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.world));
                r.instanceScratch.push_back(
                    {item.world, normalMatrix[0], normalMatrix[1], normalMatrix[2],
                     glm::vec4(item.color.r, item.color.g, item.color.b, item.color.a),
                     glm::vec4(item.uvOffset, item.uvScale)});
            }
        };
        // Opaque instances fill the front of the buffer and see-through ones follow. The base
        // passed to drawRuns depends on this order.
        gather(view.opaque, r.opaqueBatches);
        gather(view.transparent, r.transparentBatches);
        glBindBuffer(GL_ARRAY_BUFFER, r.instanceBuffer);
        // A fresh store every frame lets the driver keep the old one for draws still in flight
        // instead of waiting for them.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(r.instanceScratch.size() * sizeof(MeshInstance)),
                     r.instanceScratch.data(), GL_STREAM_DRAW);
        // `base` is the number of instances that lie before this batch set in the shared buffer.
        // The instance buffer must stay bound to GL_ARRAY_BUFFER throughout, since each pointer
        // call picks up that binding; changing the vertex array does not disturb it.
        auto drawRuns = [&](const DrawBatches& batches, std::size_t base) {
            for (const DrawRun& run : batches.runs) {
                const GpuMesh& g =
                    (run.coarse ? r.coarseMeshes : r.meshes)[static_cast<std::size_t>(run.mesh)];
                glBindTexture(GL_TEXTURE_2D, r.textures[static_cast<std::size_t>(run.texture)]);
                glBindVertexArray(g.vao);
                constexpr auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
                // With 100 opaque items before it, a see-through run whose first is 20 starts at
                // instance 120.
                const std::size_t start = (base + run.first) * sizeof(MeshInstance);
                auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
                    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                                          reinterpret_cast<void*>(start + offset));
                };
                // A matrix attribute takes one location per column, each a vec4, so the model
                // matrix fills locations 3 to 6.
                for (GLuint c = 0; c < 4; ++c)
                    attribute(firstInstanceAttribute + c, 4,
                              offsetof(MeshInstance, model) + c * sizeof(glm::vec4));
                attribute(firstInstanceAttribute + 4, 3, offsetof(MeshInstance, normal0));
                attribute(firstInstanceAttribute + 5, 3, offsetof(MeshInstance, normal1));
                attribute(firstInstanceAttribute + 6, 3, offsetof(MeshInstance, normal2));
                attribute(firstInstanceAttribute + 7, 4, offsetof(MeshInstance, color));
                attribute(firstInstanceAttribute + 8, 4, offsetof(MeshInstance, uvTransform));
                glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr,
                                        static_cast<GLsizei>(run.count));
                ++r.stats.meshDraws;
                r.stats.meshInstances += static_cast<int>(run.count);
            }
        };
        drawRuns(r.opaqueBatches, 0);

        // See-through surfaces and particles blend over what is behind them and hide nothing.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // The depth test stays on, so opaque surfaces in front still hide these items, but nothing
        // drawn from here on writes depth.
        glDepthMask(GL_FALSE);
        drawRuns(r.transparentBatches, r.opaqueBatches.order.size());

        if (!view.particles.empty()) {
            // Particle squares are shown whichever way their corners wind on screen.
            glDisable(GL_CULL_FACE);
            glUseProgram(r.particleProgram);
            glUniformMatrix4fv(r.particle.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
            glUniform3fv(r.particle.cameraRight, 1, glm::value_ptr(view.cameraRight));
            glUniform3fv(r.particle.cameraUp, 1, glm::value_ptr(view.cameraUp));
            glUniform3fv(r.particle.camera, 1, glm::value_ptr(view.cameraPosition));
            glUniform3fv(r.particle.fog, 1, glm::value_ptr(fog));
            setColor3(r.particle.fogColor, sky.fogColor);
            glBindVertexArray(r.particleVao);
            glBindBuffer(GL_ARRAY_BUFFER, r.particleBuffer);
            // Two triangles sharing a diagonal, centred on zero and one unit wide, so that the
            // particle's size can scale them directly.
            static const glm::vec2 corners[6] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f},
                                                 {-0.5f, -0.5f}, {0.5f, 0.5f},  {-0.5f, 0.5f}};
            // One draw per batch, because the blend mode can change between them and the far to
            // near order has to hold across batches.
            for (const ParticleBatch& batch : view.particles) {
                r.particleScratch.clear();
                for (const DrawParticle& p : batch.particles) {
                    const glm::vec4 c(p.color.r, p.color.g, p.color.b, p.color.a);
                    for (const glm::vec2& corner : corners)
                        r.particleScratch.push_back({p.position, corner, p.size, c});
                }
                // Additive particles add their light to what is behind them; the others cover it
                // in proportion to their alpha.
                glBlendFunc(GL_SRC_ALPHA, batch.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
                glBufferData(GL_ARRAY_BUFFER,
                             static_cast<GLsizeiptr>(r.particleScratch.size() * sizeof(ParticleVertex)),
                             r.particleScratch.data(), GL_STREAM_DRAW);
                glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(r.particleScratch.size()));
            }
        }
        // Given back before leaving the camera branch, so code drawing afterwards finds depth
        // writes on as usual.
        glDepthMask(GL_TRUE);
    }

    // Overlays: screen pixels, no depth, alpha blending, GL's usual winding.
    glBindVertexArray(0);
    // Leaves no mesh or particle program or vertex array bound for the overlay painters to change
    // by accident.
    glUseProgram(0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Runs with or without a camera, so menus and other overlays appear over plain black as well.
    paintOverlays(width, height);
}

} // namespace platform
