#include "logic/room/StrokeCat.h"

#include "framework/helpers/IDateTime.h"
#include "platform/core/Random.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::InteractiveRoom {

ENGINE_REGISTER_TYPE(StrokeCatConfig);
ENGINE_REGISTER_TYPE(StrokeCatStateGetter);
ENGINE_INJECTABLE(StrokeCatStateGetter);

namespace {
Engine::DateTime ParseDate(const std::string& text) {
    std::optional<Engine::DateTime> parsed = Engine::DateTime::Parse(text);
    return parsed ? *parsed : Engine::DateTime::MinValue();
}

std::optional<std::string> Pick(const std::vector<std::string>& lines, Engine::Random& random) {
    if (lines.empty()) return std::nullopt;
    return lines[static_cast<std::size_t>(random.Range(0, static_cast<int>(lines.size())))];
}
}  // namespace

Engine::DateTime StrokeCatConfig::Begin() const { return ParseDate(BeginDate); }
Engine::DateTime StrokeCatConfig::End() const { return ParseDate(EndDate); }

std::optional<std::string> StrokeCatConfig::GetRandomFirstStrokeLine(Engine::Random& random) const {
    return Pick(FirstStrokeLines, random);
}

std::optional<std::string> StrokeCatConfig::GetRandomNotFirstStrokeLine(Engine::Random& random) const {
    return Pick(NotFirstStrokeLines, random);
}

std::int32_t StrokeCatConfig::DrawCoins(Engine::Random& random) const {
    return random.Range(GCoinRange.x, GCoinRange.y);
}

bool StrokeCatStateGetter::CanStrokeCat() const {
    const Engine::DateTime now = dateTime_->Now();
    return strokeCatConfig->Begin() <= now && now <= strokeCatConfig->End();
}

}  // namespace Brevant::BusinessLogic::InteractiveRoom
