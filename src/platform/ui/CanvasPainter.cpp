/*
 * Turns the laid-out canvases into one list of textured triangles each frame and draws it over
 * whatever the current GL context already shows. Painting first updates the screen size and the
 * mouse position, then walks the widgets in drawing order to fill a vertex list and its batches,
 * and only then issues GL calls. Shapes, sprites and text share one shader and one vertex format,
 * so a change of texture is all that splits a batch. Sprite textures and the glyph atlas are kept
 * between frames, while vertices and batches are rebuilt. GL objects are made at the first real
 * paint, so a context must be current by then.
 */
#include "platform/ui/CanvasPainter.h"

#include "platform/render/GlProgram.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Shaders.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasDrawing.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TouchRouting.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

namespace {
// The bodies keep to what GLSL 3.30 and GLSL ES 3.00 both take; the window may have either context.
GlslDialect contextDialect() {
    // The answer depends on the current context, so this is called while the GL state is being set
    // up and not during static initialisation.
    return epoxy_is_desktop_gl() ? GlslDialect::Desktop330 : GlslDialect::Es300;
}

// Positions arrive in window pixels with y downwards and are mapped to clip space here. On a 1280
// x 720 screen (0, 0) becomes (-1, 1), the top left, and (640, 360) becomes (0, 0). The locations
// must match the attribute calls in the Gl constructor.
constexpr const char* vertexSource = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aFill;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
out vec3 vFill;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vColor = aColor;
    vFill = aFill;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// vFill: fill method (0 none, 1 horizontal, 2 vertical, 3 radial), fill amount, coverage-only texture.
// Textures hold premultiplied colour.
constexpr const char* fragmentSource = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
in vec3 vFill;
out vec4 fragColor;
void main() {
    int method = int(vFill.x + 0.5);
    float amount = vFill.y;
    if (method == 1 && vLocal.x > amount) discard;
    if (method == 2 && 1.0 - vLocal.y > amount) discard;
    if (method == 3) {
        vec2 d = vLocal - vec2(0.5);
        float turn = atan(d.x, -d.y) / 6.2831853;
        if (turn < 0.0) turn += 1.0;
        if (turn > amount) discard;
    }
    vec4 texel = texture(uTexture, vUv);
    vec4 shape = vFill.z > 0.5 ? vec4(texel.r) : texel;
    fragColor = shape * vec4(vColor.rgb * vColor.a, vColor.a);
}
)";

// One corner as the shader reads it: position in pixels, texture coordinates, place within the
// whole widget (0 to 1, y downwards), colour not yet premultiplied, then the three fill values.
// The members are all floats, so they pack without gaps. Adding or moving one means changing the
// attribute offsets and both places that build a Vertex.
struct Vertex {
    float x, y, u, v, lx, ly, r, g, b, a, method, amount, coverageOnly;
};

// A run of consecutive vertices drawn with one texture; first and count are in vertices, not
// quads.
struct Batch {
    GLuint texture;
    GLsizei first, count;
};

// Size is in texture pixels and turns the slice width into texture coordinates. A texture of 0
// marks a name that the library did not know.
struct SpriteTexture {
    GLuint texture = 0;
    glm::vec2 size{1.0f};
    int slice = 0;
};

// The numbers must match the method tests in the fragment shader. Horizontal keeps the part from
// the left edge, vertical the part from the bottom edge up, and radial runs clockwise from the
// top: a point straight right of the centre has turn 0.25, so it shows once the amount reaches a
// quarter. An unknown name counts as no fill and draws the whole image.
float fillCode(const std::string& method) {
    if (method == "horizontal") return 1;
    if (method == "vertical") return 2;
    if (method == "radial") return 3;
    return 0;
}

} // namespace

// Holds all GL names together with the CPU lists they are fed from. It is built with a context
// current, and its lists keep their capacity from frame to frame.
struct CanvasPainter::Gl {
    GLuint program = 0, vao = 0, vbo = 0, white = 0, atlasTexture = 0;
    GLint screenUniform = -1;
    GlyphAtlas atlas;
    std::map<std::string, SpriteTexture, std::less<>> sprites;
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
    std::vector<CanvasPicture> pictures;
    // Set when the shader does not build; paint then returns early on every later call, so the
    // error is logged once and not per frame.
    bool broken = false;
    bool atlasWarned = false;

    Gl() {
        try {
            program = buildShaderProgram(contextDialect(), vertexSource, fragmentSource, "canvas");
        } catch (const std::runtime_error& e) {
            log::error(e.what(), " (the canvas is not drawn)");
            broken = true;
        }
        screenUniform = glGetUniformLocation(program, "uScreen");
        glUseProgram(program);
        // The sampler stays on texture unit 0, which is the unit draw() makes active before it
        // binds the batch textures.
        glUniform1i(glGetUniformLocation(program, "uTexture"), 0);

        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        // The vertex array records the buffer bound at the time of each attribute call, so both
        // are bound before the attributes are described. Later frames refill the same buffer and
        // need not describe it again.
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        const auto attribute = [](GLuint index, GLint count, std::size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(offset));
        };
        attribute(0, 2, offsetof(Vertex, x));
        attribute(1, 2, offsetof(Vertex, u));
        attribute(2, 2, offsetof(Vertex, lx));
        attribute(3, 4, offsetof(Vertex, r));
        attribute(4, 3, offsetof(Vertex, method));

        const unsigned char opaque[4] = {255, 255, 255, 255};
        // A single white pixel lets plain rectangles go through the same shader: white times the
        // vertex colour is the colour itself.
        white = texture(GL_RGBA8, GL_RGBA, 1, 1, opaque, false);
        atlasTexture = texture(GL_R8, GL_RED, atlas.side(), atlas.side(), atlas.pixels().data(), false);
        // The texture was just made from the atlas's present pixels, so draw() need not upload
        // them again until the atlas changes.
        atlas.markUploaded();
    }

    ~Gl() {
        // At shutdown the window may already be gone; GL names die with their context then.
        if (!SDL_GL_GetCurrentContext()) return;
        for (auto& [name, sprite] : sprites)
            if (sprite.texture) glDeleteTextures(1, &sprite.texture);
        glDeleteTextures(1, &white);
        glDeleteTextures(1, &atlasTexture);
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
        glDeleteProgram(program);
    }

    static GLuint texture(GLint internal, GLenum format, int w, int h, const unsigned char* pixels,
                          bool mipmaps) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        // Rows are tightly packed. GL's default alignment of 4 would misread a one-byte-per-pixel
        // image whose width is not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
        // Sprites ask for mipmaps because they may be shown much smaller than they were
        // rasterized. Glyphs are made at the size they are drawn, so the atlas does without.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        return id;
    }

    const SpriteTexture* sprite(SpriteLibrary& library, const std::string& name) {
        if (auto it = sprites.find(name); it != sprites.end())
            return it->second.texture ? &it->second : nullptr;
        // The entry is made before the lookup, so an unknown name is remembered with texture 0 and
        // the library is not asked for it again. Returned pointers stay valid while other sprites
        // are added, since a map does not move its elements.
        SpriteTexture& entry = sprites[name];
        const SpriteDescription* description = library.find(name);
        if (!description) return nullptr;
        const SpritePixels pixels = rasterizeSprite(*description);
        entry.texture = texture(GL_RGBA8, GL_RGBA, pixels.size.x, pixels.size.y, pixels.rgba.data(), true);
        entry.size = glm::vec2(pixels.size);
        entry.slice = description->slice;
        return &entry;
    }

    // Appends to the last batch when the texture is the same, else opens a new one. Batches are
    // not merged across a change, because that would alter what covers what: sprite, text, same
    // sprite gives three batches.
    void add(GLuint tex, const Vertex* quad) {
        // Two triangles per quad, corners given top-left, top-right, bottom-right, bottom-left.
        if (batches.empty() || batches.back().texture != tex)
            batches.push_back({tex, static_cast<GLsizei>(vertices.size()), 0});
        for (int i : {0, 1, 2, 0, 2, 3})
            vertices.push_back(quad[i]);
        batches.back().count += 6;
    }

    // Draws `r`, but measures the fill against `whole`. For a nine-patch image each patch passes
    // the full widget rectangle, so a half fill cuts the image once in its middle and not every
    // patch separately.
    void quad(GLuint tex, const Rect& r, glm::vec2 uv0, glm::vec2 uv1, const Rect& whole, const Color& c,
              float method, float amount, float coverageOnly) {
        // Keeps the divisions below finite when a widget has no width or height.
        const glm::vec2 size = glm::max(whole.size(), glm::vec2(1e-6f));
        auto corner = [&](float x, float y, float u, float v) {
            return Vertex{x,
                          y,
                          u,
                          v,
                          (x - whole.min.x) / size.x,
                          (y - whole.min.y) / size.y,
                          c.r,
                          c.g,
                          c.b,
                          c.a,
                          method,
                          amount,
                          coverageOnly};
        };
        const Vertex q[4] = {corner(r.min.x, r.min.y, uv0.x, uv0.y), corner(r.max.x, r.min.y, uv1.x, uv0.y),
                             corner(r.max.x, r.max.y, uv1.x, uv1.y), corner(r.min.x, r.max.y, uv0.x, uv1.y)};
        add(tex, q);
    }

    void image(CanvasSystem& system, const LaidOutWidget& widget, const Image& img) {
        Color c = img.color;
        if (const Button* button = widget.object->getComponent<Button>();
            button && button->activeAndEnabled()) {
            // The tint multiplies the image's colour channel by channel: a red of 0.6 under a
            // hover tint of 1.25 becomes 0.75. A button component that is switched off leaves the
            // colour alone, unlike one that is merely not interactable.
            const Color tint = button->tint();
            c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        }
        const float method = fillCode(img.fillMethod);
        // A fully transparent or empty-filled image adds no vertices, and its sprite is not even
        // rasterized for it.
        if (c.a <= 0 || (method > 0 && img.fillAmount() <= 0)) return;
        const Rect& r = widget.rect;
        if (img.sprite.empty()) {
            quad(white, r, glm::vec2(0.5f), glm::vec2(0.5f), r, c, method, img.fillAmount(), 0);
            return;
        }
        const SpriteTexture* tex = sprite(system.sprites(), img.sprite);
        if (!tex) return;
        if (tex->slice <= 0) {
            quad(tex->texture, r, glm::vec2(0.0f), glm::vec2(1.0f), r, c, method, img.fillAmount(), 0);
            return;
        }
        // Nine patches: the corners keep their size, the edges stretch one way, the middle both.
        const glm::vec2 border =
            glm::min(glm::vec2(static_cast<float>(tex->slice)) * widget.unit, r.size() * 0.5f);
        // The border is measured twice: in window pixels for the positions, and as a share of the
        // texture for the coordinates. With slice 16, unit 2 and a 200 x 40 widget the pixel
        // border is 32 wide but held to 20 high, half the height, so opposite corners meet and do
        // not overlap. In a 64-pixel texture the share is 0.25 either way.
        const glm::vec2 uvBorder = glm::vec2(static_cast<float>(tex->slice)) / tex->size;
        const float xs[4] = {r.min.x, r.min.x + border.x, r.max.x - border.x, r.max.x};
        const float ys[4] = {r.min.y, r.min.y + border.y, r.max.y - border.y, r.max.y};
        const float us[4] = {0, uvBorder.x, 1 - uvBorder.x, 1};
        const float vs[4] = {0, uvBorder.y, 1 - uvBorder.y, 1};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                const Rect patch{{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}};
                // When the borders meet, the middle row or column has no extent; in the 200 x 40
                // case ys is 0, 20, 20, 40 and the middle row is left out.
                if (patch.size().x <= 0 || patch.size().y <= 0) continue;
                quad(tex->texture, patch, {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, r, c, method,
                     img.fillAmount(), 0);
            }
    }

    // A whole sprite (slices ignored) turned about its centre.
    void picture(CanvasSystem& system, const CanvasPicture& p) {
        if (p.color.a <= 0 || p.size.x <= 0 || p.size.y <= 0) return;
        GLuint tex = white;
        // Both coordinates at the middle of the white pixel; a named sprite replaces them with the
        // full range.
        glm::vec2 uv0(0.5f), uv1(0.5f);
        if (!p.sprite.empty()) {
            const SpriteTexture* found = sprite(system.sprites(), std::string(p.sprite));
            if (!found) return;
            tex = found->texture;
            uv0 = glm::vec2(0.0f);
            uv1 = glm::vec2(1.0f);
        }
        // The corners are turned here on the CPU, so turned and upright quads can share a batch.
        const float c = std::cos(p.angle), s = std::sin(p.angle);
        const glm::vec2 half = p.size * 0.5f;
        auto corner = [&](float sx, float sy, float u, float v, float lx, float ly) {
            // Clockwise on a screen whose y runs downwards.
            const float ox = sx * half.x, oy = sy * half.y;
            // With half size (10, 5) and a quarter turn, the top-left offset (-10, -5) becomes (5,
            // -10): it moves to the top right, which is clockwise. The last three values mean no
            // fill, full amount and a coloured texture.
            return Vertex{p.centre.x + ox * c - oy * s,
                          p.centre.y + ox * s + oy * c,
                          u,
                          v,
                          lx,
                          ly,
                          p.color.r,
                          p.color.g,
                          p.color.b,
                          p.color.a,
                          0,
                          1,
                          0};
        };
        const Vertex q[4] = {corner(-1, -1, uv0.x, uv0.y, 0, 0), corner(1, -1, uv1.x, uv0.y, 1, 0),
                             corner(1, 1, uv1.x, uv1.y, 1, 1), corner(-1, 1, uv0.x, uv1.y, 0, 1)};
        add(tex, q);
    }

    // False when the glyph atlas overflowed and the frame must be laid out again.
    bool text(const LaidOutWidget& widget, const Text& t) {
        // Text with nothing to show returns true, since false would make paint() lay out the whole
        // frame again.
        if (t.text.empty() || t.color.a <= 0) return true;
        const Font& font = Font::system();
        if (!font.loaded()) return true;
        const auto alignment = parseAlignment(t.alignment).value_or(TextAlignment{});
        // Glyphs are rasterized at the final pixel size and not scaled afterwards: font size 20 at
        // 1.5 pixels per unit gives 30. Only the vertical unit counts, so a widget stretched
        // sideways does not widen its letters.
        const int pixelSize = static_cast<int>(std::lround(static_cast<float>(t.fontSize) * widget.unit.y));
        if (pixelSize < 1) return true;
        const float size = static_cast<float>(pixelSize);
        // With a backing plate the text is laid out in a smaller area, leaving room for the
        // plate's margin around it.
        const float margin = t.backing.a > 0 ? backingMargin(size) : 0.0f;
        const Rect area{widget.rect.min + margin, widget.rect.max - margin};
        const TextBlock block = layoutText(t.text, size, area, alignment, t.wrap, font);
        if (t.backing.a > 0) {
            const Rect plate = block.bounds(margin);
            quad(white, plate, glm::vec2(0.5f), glm::vec2(0.5f), plate, t.backing, 0, 1, 0);
        }
        // A shadow goes down first, a little below and to the right, so bright scenery behind the text
        // never washes it out.
        const float drop = std::max(1.0f, std::round(size / 14.0f));
        if (t.shadow.a > 0 && !glyphs(block, font, size, pixelSize, {drop, drop}, t.shadow)) return false;
        return glyphs(block, font, size, pixelSize, {0, 0}, t.color);
    }

    bool glyphs(const TextBlock& block, const Font& font, float size, int pixelSize, glm::vec2 offset,
                const Color& color) {
        for (const PlacedLine& line : block.lines) {
            float pen = line.origin.x + offset.x;
            // Rounded so that every glyph row falls on a pixel row; otherwise linear filtering
            // would blur the letters.
            const float baseline = std::round(line.origin.y + block.ascent) + offset.y;
            char32_t previous = 0;
            for (std::size_t at = 0; at < line.text.size();) {
                // This call also moves `at` past the character it read, which is what advances the
                // loop.
                const char32_t cp = nextCodepoint(line.text, at);
                if (previous) pen += font.kerning(previous, cp, size);
                previous = cp;
                const GlyphAtlas::Glyph* g = atlas.find(font, cp, pixelSize);
                // Stops at once, leaving a half-built frame; the caller clears it and starts again
                // from the first widget, because quads already added may point at places the atlas
                // has since given up.
                if (!g) return false;
                // A glyph without pixels, such as a space, draws nothing but still moves the pen.
                if (g->width > 0) {
                    // Only the drawn position is rounded, while the pen keeps its fraction so
                    // errors do not add up: three letters 7.4 apart land at 0, 7 and 15, where
                    // rounding each step would give 0, 7 and 14.
                    const float x = std::round(pen) + static_cast<float>(g->left);
                    const float y = baseline + static_cast<float>(g->top);
                    const Rect box{{x, y},
                                   {x + static_cast<float>(g->width), y + static_cast<float>(g->height)}};
                    // The last argument tells the shader to read the red channel as coverage, as
                    // the atlas holds no colour.
                    quad(atlasTexture, box, g->uvMin, g->uvMax, box, color, 0, 1, 1);
                }
                pen += font.advance(cp, size);
            }
        }
        return true;
    }

    bool build(CanvasSystem& system, glm::vec2 screen) {
        // Also clears what a failed first pass left behind.
        vertices.clear();
        batches.clear();
        for (const LaidOutWidget& widget : layoutCanvases(screen)) {
            // Within one widget the image lies lowest, then its own pictures, then its text; a
            // child comes later in the list and so covers all three.
            if (const Image* img = widget.object->getComponent<Image>(); img && img->activeAndEnabled())
                image(system, widget, *img);
            if (const CanvasDrawing* d = widget.object->getComponent<CanvasDrawing>();
                d && d->activeAndEnabled()) {
                pictures.clear();
                d->pictures(widget.rect, widget.unit, pictures);
                for (const CanvasPicture& p : pictures)
                    picture(system, p);
            }
            if (const Text* t = widget.object->getComponent<Text>(); t && t->activeAndEnabled())
                if (!text(widget, *t)) return false;
        }
        return true;
    }

    void draw(int width, int height) {
        // With nothing to draw the GL state is not touched at all.
        if (vertices.empty()) return;
        GLint viewport[4], program0 = 0, vao0 = 0, buffer0 = 0, texture0 = 0, active0 = 0;
        GLint srcRgb = 0, dstRgb = 0, srcAlpha = 0, dstAlpha = 0;
        // The canvas shares its context with other drawing, so the state changed below is read
        // first and put back at the end. A new state change in this method needs the same pair.
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program0);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao0);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer0);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &active0);
        glGetIntegerv(GL_BLEND_SRC_RGB, &srcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &dstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &dstAlpha);
        const GLboolean blend0 = glIsEnabled(GL_BLEND), cull0 = glIsEnabled(GL_CULL_FACE),
                        depth0 = glIsEnabled(GL_DEPTH_TEST), scissor0 = glIsEnabled(GL_SCISSOR_TEST);
        glActiveTexture(GL_TEXTURE0);
        // Read after unit 0 is made active, because the binding belongs to the active unit. The
        // restore goes the other way round: the texture first, then the unit.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture0);

        glViewport(0, 0, width, height);
        glEnable(GL_BLEND);
        // The shader gives premultiplied colour, so the source is added as it is. Half-transparent
        // red leaves it as (0.5, 0, 0, 0.5), and over white that gives (1, 0.5, 0.5).
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Screen quads run clockwise, which GL by default takes for back faces, so culling could
        // drop them. Depth is off because the order of the vertices alone decides what is on top.
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        glUseProgram(program);
        glUniform2f(screenUniform, static_cast<float>(width), static_cast<float>(height));
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // Replaces the whole buffer each frame, which also lets it grow with the vertex list.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                     vertices.data(), GL_STREAM_DRAW);
        // Glyphs found while building exist only in the atlas's own pixels so far; they must reach
        // the texture before the batches that use them are drawn.
        if (atlas.dirty()) {
            glBindTexture(GL_TEXTURE_2D, atlasTexture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.side(), atlas.side(), GL_RED, GL_UNSIGNED_BYTE,
                            atlas.pixels().data());
            atlas.markUploaded();
        }
        // In list order, since later batches have to cover earlier ones.
        for (const Batch& b : batches) {
            glBindTexture(GL_TEXTURE_2D, b.texture);
            glDrawArrays(GL_TRIANGLES, b.first, b.count);
        }

        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture0));
        glActiveTexture(static_cast<GLenum>(active0));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer0));
        glBindVertexArray(static_cast<GLuint>(vao0));
        glUseProgram(static_cast<GLuint>(program0));
        glBlendFuncSeparate(static_cast<GLenum>(srcRgb), static_cast<GLenum>(dstRgb),
                            static_cast<GLenum>(srcAlpha), static_cast<GLenum>(dstAlpha));
        const auto restore = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
        restore(GL_BLEND, blend0);
        restore(GL_CULL_FACE, cull0);
        restore(GL_DEPTH_TEST, depth0);
        restore(GL_SCISSOR_TEST, scissor0);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
};

namespace {
// Where the mouse rests over the window that is drawn, in its pixels; empty when it is elsewhere or a
// touch screen drives the pointer (fingers hover nowhere).
std::optional<glm::vec2> mousePointer(glm::vec2 screen) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window || SDL_GetMouseFocus() != window) return std::nullopt;
    int x = 0, y = 0, ww = 0, wh = 0;
    SDL_GetMouseState(&x, &y);
    SDL_GetWindowSize(window, &ww, &wh);
    // A window without extent would make the division below divide by zero.
    if (ww < 1 || wh < 1) return std::nullopt;
    // SDL gives the mouse in window units, which on a high-density display are fewer than the
    // pixels drawn. In a 640 x 360 window drawn at 1280 x 720, (100, 50) becomes (200, 100).
    return glm::vec2(static_cast<float>(x), static_cast<float>(y)) * screen /
           glm::vec2(static_cast<float>(ww), static_cast<float>(wh));
}
} // namespace

CanvasPainter::CanvasPainter(CanvasSystem& system) : system_(system) {}

// Defined here, where Gl is a complete type, so that its owner can delete it.
CanvasPainter::~CanvasPainter() = default;

void CanvasPainter::paint(int widthPixels, int heightPixels) {
    // A minimised window can report no size; returning here keeps the last good screen size for
    // layout.
    if (widthPixels < 1 || heightPixels < 1) return;
    system_.setScreenSize(glm::vec2(static_cast<float>(widthPixels), static_cast<float>(heightPixels)));
    // Made on first use and not in the constructor, since the painter may exist before there is a
    // context.
    if (!gl_) gl_ = std::make_unique<Gl>();
    if (gl_->broken) return;
    const glm::vec2 screen = system_.screenSize();
    // Comes before the build, which reads the button tints and should see where the mouse is in
    // this frame.
    system_.touches().hover(mousePointer(screen));
    // A full glyph atlas starts over empty; the second pass then fits this frame's glyphs.
    if (!gl_->build(system_, screen) && !gl_->build(system_, screen) && !gl_->atlasWarned) {
        log::warning("the canvas texts do not fit one glyph atlas; some are not drawn");
        // Both passes are tried every frame whatever this flag says, as it is tested last; it only
        // keeps the warning from repeating.
        gl_->atlasWarned = true;
    }
    gl_->draw(widthPixels, heightPixels);
}

} // namespace platform::ui
