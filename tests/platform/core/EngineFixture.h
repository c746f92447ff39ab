/*
 * Gives a test its own small content files, builds a platform::Engine on them and drives it in
 * fixed steps of 1/60 second. SetUp() writes the bare scene "Empty", and a test adds scenes or
 * templates of its own. start() has to come before frames() and engine(), since both dereference
 * engine_, which is null until then.
 */
#pragma once
// A running engine over a throw-away content folder and data folder, for tests of engine rules.
#include "../../support/TempFolder.h"
#include "app/StandardServices.h"
#include "platform/core/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace testing_support {



class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(content_.path() / "scenes" / "Empty.json", R"({"objects": []})");
    }
    void TearDown() override { engine_.reset(); }

    void scene(const std::string& name, const std::string& json) {
        writeFile(content_.path() / "scenes" / (name + ".json"), json);
    }
    void templateFile(const std::string& name, const std::string& json) {
        writeFile(content_.path() / "templates" / (name + ".json"), json);
    }
    platform::Engine& start(std::uint64_t seed = 1) {
        platform::EngineOptions options;
        options.contentDir = content_.path();
        options.dataDir = data_.path();
        options.seed = seed;
        app::addStandardServices(options);
        engine_ = std::make_unique<platform::Engine>(options);
        return *engine_;
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->frame(1.0 / 60.0);
    }
    platform::Engine& engine() { return *engine_; }

    // Declared ahead of engine_, so the folders are destroyed after the engine that was pointed at
    // them.
    TempFolder content_, data_;
    std::unique_ptr<platform::Engine> engine_;
};

} // namespace testing_support
