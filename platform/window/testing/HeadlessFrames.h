#pragma once

#include <memory>

#include <benchmark/benchmark.h>

#include "platform/app/Application.h"
#include "platform/render/Renderer.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/SystemFonts.h"
#include "platform/window/GameView.h"

namespace Engine::Testing {

// An application drawing into a headless game view of the given size, for benchmarks that
// measure frames as the frame loop runs them (input, update, layout, the UI update, drawing).
struct HeadlessFrames {
    std::unique_ptr<Application> app;
    std::unique_ptr<GameView> view;

    HeadlessFrames(int width, int height) {
        ApplicationOptions options;
        options.reportLeaks = false;
        app = std::make_unique<Application>(options);
        app->GetScreen().SetSize(width, height);
        view = std::make_unique<GameView>(*app);
    }
    ~HeadlessFrames() {
        view.reset();
        app.reset();
    }

    void Step() { app->Step(1.0 / 60.0); }
    // A frame drawn whole, as it was before partial redraws.
    void StepRedrawingAll() {
        view->GetRenderer().Invalidate();
        Step();
    }
    // The face texts are drawn with, as the smoke program does: the system's CJK face, or the
    // fixed-metric one where there is none (reported as cjk_face 0).
    std::shared_ptr<Font> TextFace() {
        if (!face_) {
            auto cjk = SystemFonts::LoadDefaultCjk();
            cjk_ = cjk.Ok();
            face_ = cjk_ ? *cjk : Font::CreateFixedMetric();
        }
        return face_;
    }
    // What the last frame painted, as benchmark counters.
    void Report(benchmark::State& state) const {
        const Renderer& r = view->GetRenderer();
        state.counters["pixels"] = static_cast<double>(r.LastStats().pixels);
        state.counters["triangles"] = static_cast<double>(r.LastStats().triangles);
        if (face_) state.counters["cjk_face"] = cjk_ ? 1 : 0;
    }

private:
    std::shared_ptr<Font> face_;
    bool cjk_ = false;
};

}  // namespace Engine::Testing
