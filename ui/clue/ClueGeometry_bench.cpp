// The clue geometry over a long text, on a layout as the text layout makes it: 2,000 units in
// lines of 20 (glyphs 42 px wide, lines 60 px high). A tap mapped to its character on the last
// line, and the boxes of 100 ranges of 5 units over it at amount 1 (one rebuild of the highlight
// layer's boxes; the box list is reused, as the widget reuses it; time and allocations). Figures:
// the README's table.

#include <benchmark/benchmark.h>

#include <vector>

#include "framework/testing/BenchAllocations.h"
#include "ui/clue/UITextUtilities.h"

namespace {

using namespace Brevant::UI::Clue;

struct LongText {
    std::vector<Engine::UILineInfo> lines;
    std::vector<Engine::UICharInfo> chars;
    std::vector<HighlightRange> ranges;
    TextLayout view;

    LongText() {
        constexpr int kUnits = 2000, kPerLine = 20;
        for (int i = 0; i < kUnits; ++i) {
            const int line = i / kPerLine;
            if (i % kPerLine == 0) lines.push_back({i, 60, -60.f * static_cast<float>(line), 0});
            chars.push_back({{42.f * static_cast<float>(i % kPerLine), -60.f * static_cast<float>(line)}, 42});
        }
        chars.push_back({{42.f * kPerLine, lines.back().topY}, 0});
        for (int r = 0; r < 100; ++r) ranges.push_back({r * 20 + 3, 5});
        view.lines = lines;
        view.characters = chars;
        view.characterCountVisible = kUnits;
    }
};

void BM_TapToCharacterOnALongText(benchmark::State& state) {
    LongText text;
    const TextMetrics metrics{42, 1, 2000};
    for (auto _ : state) benchmark::DoNotOptimize(UITextUtilities::GetCharacterIndexFromPosition(text.view, metrics, {400, -5960}));
}
BENCHMARK(BM_TapToCharacterOnALongText);

void BM_BoxesOfAHundredRanges(benchmark::State& state) {
    LongText text;
    std::vector<HighlightBox> boxes;
    boxes.reserve(128);
    long allocations = 0, rebuilds = 0;
    for (auto _ : state) {
        boxes.clear();
        const long before = TK::Testing::g_benchAllocations.load();
        UITextUtilities::GenerateMultipleHighlight(text.view, 1, Engine::Rect(0, -6000, 840, 6000), text.ranges, 1, boxes);
        allocations += TK::Testing::g_benchAllocations.load() - before;
        ++rebuilds;
        benchmark::DoNotOptimize(boxes.data());
    }
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(rebuilds ? rebuilds : 1);
}
BENCHMARK(BM_BoxesOfAHundredRanges);

}  // namespace
