#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Object.h"
#include "platform/core/testing/LogCapture.h"

namespace Engine::Testing {

// A fresh Application per test. Objects still alive once it is gone fail the
// test and are listed (leak check through ObjectRegistry::LiveCount).
class EngineTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        baseline_ = ObjectRegistry::LiveCount();
        ApplicationOptions options;
        options.reportLeaks = false;  // reported below as a test failure instead
        app_ = std::make_unique<Application>(options);
    }

    void TearDown() override {
        app_.reset();
        const std::size_t live = ObjectRegistry::LiveCount();
        if (live != baseline_) {
            std::string names;
            for (const Object* o : ObjectRegistry::LiveObjects()) names += "\n  " + o->ToString();
            ADD_FAILURE() << (live - baseline_) << " engine object(s) leaked:" << names;
        }
    }

    Application& App() { return *app_; }
    SceneManager& Scenes() { return app_->Scenes(); }
    RoutineScheduler& Routines() { return app_->Routines(); }
    Time& Clock() { return app_->GetTime(); }
    void Frame(double delta = kFrame) { app_->Step(delta); }
    void Frames(int count, double delta = kFrame) { app_->StepFrames(count, delta); }

    LogCapture log_;

private:
    std::size_t baseline_ = 0;
    std::unique_ptr<Application> app_;
};

}  // namespace Engine::Testing
