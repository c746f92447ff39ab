#pragma once
// Moves its object along a path of world points at a steady speed on game time, turned to face the way it
// travels. It sets out from wherever the object is towards the first point, then each point in turn; with
// `loop` it goes from the last point back to the first, for ever. Reaching the last point (without loop)
// sets `finished` and makes the finished call.
#include "platform/core/Component.h"

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace platform {

class PathFollower : public Component {
  public:
    std::vector<glm::vec3> points; // world positions
    float speed = 1;               // units a second
    bool loop = false;
    bool autoStart = false; // starts by itself before its first frame

    // From the object's position towards the first point; restarts when already going.
    void start();
    void pause();
    void resume(); // goes on from where it paused
    // Halts and forgets the progress: the next start sets out for the first point again.
    void stop();

    bool finished() const { return finished_; }
    bool moving() const { return going_ && !paused_; }
    // The point it is heading for.
    int targetPoint() const { return static_cast<int>(target_); }
    // Called once each time the end of the path is reached.
    void whenFinished(std::function<void()> callback) { whenFinished_ = std::move(callback); }

    void onStart() override;
    void onFrame() override;
    std::string checkFields() const override;

  private:
    void move(float distance);

    std::size_t target_ = 0;
    bool going_ = false;
    bool paused_ = false;
    bool finished_ = false;
    std::function<void()> whenFinished_;
};

} // namespace platform
