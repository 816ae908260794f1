/*
 * Draws a count in two steps: a weighted pick of one range, then a uniform draw inside it. The
 * random source is passed in, so a seeded one makes the draws repeatable. The text forms only read
 * the fields.
 */
#include "definitions/defined/CountingItemWithWeight.h"

#include <limits>

#include "framework/extensions/ListExtensions.h"
#include "platform/core/Format.h"

namespace Brevant::Config {

namespace {

std::int32_t DrawIn(const RangeWeight& range, Engine::Random& random) {
    if (range.Range.y <= range.Range.x) return range.Range.x;
    return random.Range(range.Range.x, range.Range.y);
}

}  // namespace

std::string RangeWeight::ToString() const {
    return Engine::Format("[({0}, {1}) / {2}]", Range.x, Range.y, Weight);
}

std::int32_t CountingItemWithWeight::Num(Engine::Random& random) const {
    if (Weights.empty()) return 0;
    // With a single entry the weight is ignored, even when it is zero or negative.
    if (Weights.size() == 1) return DrawIn(Weights.front(), random);
    // Summed in 64 bits, as several large weights could overflow 32.
    std::int64_t total = 0;
    for (const RangeWeight& w : Weights) total += w.Weight;
    if (total > 0) {
        const std::int64_t r =
            total <= std::numeric_limits<int>::max()
                ? random.Range(0, static_cast<int>(total))
                : std::min<std::int64_t>(
                      static_cast<std::int64_t>(random.Value01() * static_cast<double>(total)), total - 1);
        // Weights 70 and 30 give r from 0 to 99: 0 to 69 picks the first, 70 to 99 the second.
        std::int64_t running = 0;
        for (const RangeWeight& w : Weights) {
            running += w.Weight;
            if (r < running) return DrawIn(w, random);
        }
    }
    // Only reached with zero or negative weights.
    return DrawIn(Weights[static_cast<std::size_t>(random.Range(0, static_cast<int>(Weights.size())))],
                  random);
}

std::string CountingItemWithWeight::ToString() const {
    std::string text = "[";
    text += Target ? Target.Get()->ShortDesc() : std::string("NULL");
    text += " / ";
    text += TK::Extensions::ListExtensions::ListToString(Weights);
    return text += ']';
}

}  // namespace Brevant::Config
