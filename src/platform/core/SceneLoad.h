#pragma once
// A scene loading in the background. It is built a stage per frame; progress reaches 0.9 when it is ready
// and stays there while activation is held back. Once allowed, it replaces the current scene at the end of
// a frame, and progress becomes 1.
#include "platform/core/ContentLoader.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace platform {

class ContentLibrary;
class SceneObject;

class SceneLoad {
public:
    SceneLoad(ContentLibrary& library, std::string name);
    ~SceneLoad();

    const std::string& sceneName() const { return name_; }
    float progress() const;
    bool isDone() const { return stage_ == Stage::Done; }
    bool allowActivation() const { return allow_; }
    void setAllowActivation(bool allow) { allow_ = allow; }

    // Engine side.
    void advance();
    bool readyToSwitch() const { return stage_ == Stage::Built && allow_; }
    std::vector<std::unique_ptr<SceneObject>> takeRoots() { return std::move(roots_); }
    void markDone() { stage_ = Stage::Done; }

private:
    enum class Stage { Queued, Parsed, Created, Built, Done };
    ContentLibrary& library_;
    std::string name_;
    Stage stage_ = Stage::Queued;
    bool allow_ = false;
    nlohmann::json doc_;
    std::unique_ptr<ContentLoader> loader_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

} // namespace platform
