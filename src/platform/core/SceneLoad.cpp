/*
 * Builds a scene in steps, one per advance() call: the JSON is read, objects are made from it,
 * then their fields are filled in. The document and the loader are members because one call leaves
 * them for the next. Each step moves the stage on last, so a step that throws leaves the stage as
 * it was.
 */
#include "platform/core/SceneLoad.h"

#include "platform/core/ContentLibrary.h"
#include "platform/core/SceneObject.h"

namespace platform {

SceneLoad::SceneLoad(ContentLibrary& library, std::string name) : library_(library), name_(std::move(name)) {}

SceneLoad::~SceneLoad() = default;

float SceneLoad::progress() const {
    switch (stage_) {
    case Stage::Queued: return 0.0f;
    case Stage::Parsed: return 0.3f;
    case Stage::Created: return 0.6f;
    case Stage::Built: return 0.9f;
    case Stage::Done: return 1.0f;
    }
    return 0.0f;
}

void SceneLoad::advance() {
    switch (stage_) {
    case Stage::Queued:
        doc_ = library_.readJson(library_.scenePath(name_), library_.sceneLabel(name_));
        stage_ = Stage::Parsed;
        break;
    case Stage::Parsed:
        loader_ = std::make_unique<ContentLoader>(library_, library_.sceneLabel(name_));
        roots_ = loader_->createScene(doc_);
        stage_ = Stage::Created;
        break;
    case Stage::Created:
        loader_->assignFields();
        loader_.reset();
        doc_ = nullptr;
        stage_ = Stage::Built;
        break;
    // From here only markDone() changes the stage.
    case Stage::Built:
    case Stage::Done:
        break;
    }
}

} // namespace platform
