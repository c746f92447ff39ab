#pragma once
// The renderer's side of OverlayPainter.h: runs the painters, lowest order first (painters of equal order in
// the order they were added).
#include <cstddef>

namespace platform {

// Calls every painter added, each once; a painter removed by an earlier one in the same pass is skipped.
void paintOverlays(int widthPixels, int heightPixels);
std::size_t overlayPainterCount();

} // namespace platform
