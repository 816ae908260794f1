/*
 * Times full text layout of one long marked-up paragraph, once with fixed-metric glyphs and once
 * with a system CJK font. Both benchmarks pass their font to the same runner, so text and settings
 * match and only the font differs. Font loading and paragraph building stay outside the timed
 * loop.
 */
#include <string>

#include <benchmark/benchmark.h>

#include "platform/core/Utf16.h"
#include "platform/ui/text/SystemFonts.h"
#include "platform/ui/text/TextGenerator.h"

namespace {

// About 2,000 visible characters of Chinese with colour, size, bold and link markup every
// sentence, as a long chat message or story page.
std::string Paragraph() {
    const std::string sentence = "今天下午我们在老地方见面，记得带上那本旧相册。";
    std::string text;
    int i = 0;
    std::size_t visible = 0;
    // Counts the sentence without its tags: 23 UTF-16 units each, so 87 passes reach 2001.
    for (; visible < 2000; visible += Engine::Utf16::Length(sentence)) {
        switch (i++ % 4) {
            case 0:
                text += "<color=#3DCBFF>" + sentence + "</color>";
                break;
            case 1:
                text += "<b>" + sentence + "</b>";
                break;
            case 2:
                text += "<size=36>" + sentence + "</size>";
                break;
            default:
                text += "<link=clue>" + sentence + "</link>";
                break;
        }
    }
    return text;
}

void Run(benchmark::State& state, const std::shared_ptr<Engine::Font>& font) {
    const std::string text = Paragraph();
    Engine::TextGenerationSettings s;
    s.font = font;
    s.fontSize = 28;
    s.scaleFactor = 1.5f;
    // Width wraps at 600 * 1.5 = 900 pixels; the huge height keeps the default vertical truncation
    // from cutting lines and shrinking the work.
    s.generationExtents = {600, 100000};
    Engine::TextGenerator g;
    g.Populate(text, s);  // warm the atlas: steady state is what screens see
    for (auto _ : state) {
        g.Populate(text, s);
        benchmark::DoNotOptimize(g.verts().data());
    }
    state.counters["visible"] = g.visibleLength();
    state.counters["lines"] = g.lineCount();
    // Items are visible characters, so the reported rate is characters per second.
    state.SetItemsProcessed(state.iterations() * g.visibleLength());
}

void BM_TextLayout_CjkParagraph_FixedMetric(benchmark::State& state) {
    Run(state, Engine::Font::CreateFixedMetric());
}
BENCHMARK(BM_TextLayout_CjkParagraph_FixedMetric)->Unit(benchmark::kMicrosecond);

void BM_TextLayout_CjkParagraph_SystemFont(benchmark::State& state) {
    auto font = Engine::SystemFonts::LoadDefaultCjk();
    if (!font) {
        // Must return before the timing loop once the run is marked as skipped.
        state.SkipWithError(font.GetError().Message().c_str());
        return;
    }
    Run(state, font.Value());
}
BENCHMARK(BM_TextLayout_CjkParagraph_SystemFont)->Unit(benchmark::kMicrosecond);

}  // namespace
