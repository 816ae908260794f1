/*
 * Starts loading a detective's picture and ties an error log to that load's failure.
 */
#include "ui/investigation/DetectivePicture.h"

#include "definitions/configs/InvestigationConfigs.h"
#include "framework/images/UIAddressableImage.h"
#include "framework/logging/TKLog.h"
#include "platform/assets/AssetReference.h"

namespace Brevant::UI::Investigation {

void LoadDetectivePicture(TK::Addressable::UIAddressableImage* image, const Config::DetectiveConfig& detective,
                          const std::string& picture, Engine::EventConnection& failed) {
    // The old watch goes first, even without an image, so it cannot report the previous picture.
    failed.Disconnect();
    if (!image) return;
    // Connected before the load starts, with copied values, since the failure may come after the
    // detective reference has ended.
    failed = image->LoadFailed.Connect([id = detective.Id, name = detective.Name, picture] {
        TK::TKLog::LogError("[Investigation]the picture {0} of the detective {1} ({2}) is missing", picture, name, id);
    });
    image->LoadAsync(Engine::AssetReference(picture), false);
}

}  // namespace Brevant::UI::Investigation
