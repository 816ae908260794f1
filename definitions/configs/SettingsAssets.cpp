/*
 * Draws a pending duration from the engine's global random source, within the authored pair, and
 * registers the four settings assets for reflection.
 */
#include "definitions/configs/SettingsAssets.h"

#include "platform/core/Random.h"

namespace Brevant::Config {

float CommodityOrderSetting::GetRandomPendingDuration() const {
    return Engine::Random::Global().Range(pendingDuration.x, pendingDuration.y);
}

}  // namespace Brevant::Config

ENGINE_REGISTER_TYPE(Brevant::Config::ScheduleSettings);
ENGINE_REGISTER_TYPE(Brevant::Config::FlashImageSetting);
ENGINE_REGISTER_TYPE(Brevant::Config::BuildInfo);
ENGINE_REGISTER_TYPE(Brevant::Config::CommodityOrderSetting);
