/*
 * Binds the two analytics recorders, the two analytics sinks, and the local sink with its record.
 * The recorders are built at once because they need a file path from the caller; the other types
 * are left for the container to create.
 */
#include "logic/gamestatistics/GameStatBindings.h"

#include <memory>

#include "definitions/channel/IChannelInfo.h"
#include "definitions/configs/SettingsAssets.h"
#include "framework/helpers/IDateTime.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/User.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/gamestatistics/GameStatSaveToLocal.h"
#include "logic/gamestatistics/GameStatSinks.h"
#include "logic/gamestatistics/LocalGameStat.h"
#include "platform/device/DesignEventAnalytics.h"
#include "platform/device/LabelEventAnalytics.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic {

void InstallGameStatisticsBindings(Engine::Container& c, const std::filesystem::path& folder) {
    // An empty folder has to stay an empty path, since joining it with the name would give a file
    // in the working directory. With the folder "stats" the label file is
    // "stats/analytics-label.jsonl".
    const auto file = [&folder](const char* name) { return folder.empty() ? folder : folder / name; };
    c.Bind<Engine::LabelEventAnalytics>().FromInstance(
        std::make_unique<Engine::LabelEventAnalytics>(file("analytics-label.jsonl")));
    c.Bind<Engine::DesignEventAnalytics>().FromInstance(
        std::make_unique<Engine::DesignEventAnalytics>(file("analytics-design.jsonl")));
    c.Bind<GameStatistics::GameStatGA>().AsCached();
    c.Bind<GameStatistics::GameStatUMeng>().AsCached();
    c.BindInterfacesAndSelfTo<GameStatistics::GameStatSaveToLocal>().AsSingle();
    c.BindInterfacesAndSelfTo<GameStatistics::LocalGameStat>().AsCached();
}

}  // namespace Brevant::BusinessLogic
