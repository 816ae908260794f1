#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/EngineLog.h"
#include "platform/core/Object.h"

namespace Engine::Testing {

// Captures the engine log while alive.
class LogCapture {
public:
    struct Entry {
        EngineLog::Level level;
        std::string text;
    };
    LogCapture() {
        previous_ = EngineLog::SetSink(
            [this](EngineLog::Level level, std::string_view text) { entries_.push_back({level, std::string(text)}); });
    }
    ~LogCapture() { EngineLog::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return entries_; }
    int Count(EngineLog::Level level) const {
        int n = 0;
        for (const Entry& e : entries_) n += e.level == level;
        return n;
    }
    bool Contains(std::string_view part) const {
        for (const Entry& e : entries_) {
            if (e.text.find(part) != std::string::npos) return true;
        }
        return false;
    }
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    EngineLog::Sink previous_;
};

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
