#pragma once
// The markers on the minimaps of one running engine, in the order they were added. Entries leave in their
// marker's disabled call, which the engine always makes before destroying it, so none outlives its marker.
#include "platform/core/EngineService.h"

#include <vector>

namespace platform {

class MinimapMarker;

class MinimapMarkers : public EngineService {
  public:
    // The running engine's, or nullptr when none runs.
    static MinimapMarkers* find();

    void add(MinimapMarker& marker) { markers_.push_back(&marker); }
    void remove(MinimapMarker& marker);
    const std::vector<MinimapMarker*>& all() const { return markers_; }

  private:
    std::vector<MinimapMarker*> markers_;
};

} // namespace platform
