#pragma once
// Groups a frame's draw items into runs of one mesh and one surface pattern, so each run goes to the GPU as
// one instanced draw (the per-item placement, colour and pattern offset travel as per-instance data). A
// city of thousands of static boxes then costs a few dozen draws instead of one each.
#include "platform/render/FrameView.h"

#include <cstdint>
#include <vector>

namespace platform {

struct DrawRun {
    Primitive mesh = Primitive::Box;
    TextureKind texture = TextureKind::None;
    bool coarse = false;     // a round shape drawn with few corners: it covers only a few pixels
    std::uint32_t first = 0; // into the ordered items
    std::uint32_t count = 0;
};

struct DrawBatches {
    std::vector<std::uint32_t> order; // indices into the items, run after run
    std::vector<DrawRun> runs;
    std::vector<std::uint8_t> coarse; // per item: drawn with the coarse form of its shape
};

// Opaque items may be drawn in any order: `keepOrder` false gathers every item of a mesh and pattern into
// one run. See-through items must stay far to near: `keepOrder` true only joins neighbours that match.
// `batching` false gives one run per item (the renderer's plain path, kept to compare against).
// `pixelsPerUnit`: how many pixels across one unit at distance 1 covers on screen; round shapes whose
// radius comes out below coarseBelowPixels are drawn coarse (0: never).
void buildDrawBatches(const std::vector<DrawItem>& items, bool keepOrder, bool batching, DrawBatches& out,
                      float pixelsPerUnit = 0);
constexpr float coarseBelowPixels = 14.0f;

} // namespace platform
