#pragma once

// The avatar a contact shows once certain schedules are finished: the first entry, in record
// id order and then list order, whose schedule is owned and Finished. The content lists the
// latest schedule first. None: the contact's own avatar is used.

#include <optional>
#include <string>

#include "definitions/configs/ContactConfigs.h"
#include "platform/reflection/Type.h"

namespace TK::GameBase {
class IItemGetter;
}
namespace Brevant::Config::Helper {
class ConfigCollectionFactory;
}

namespace Brevant::BusinessLogic::AvatarRef {

class IScheduleAvatarRefGetter {
    ENGINE_TYPE(IScheduleAvatarRefGetter)
    virtual ~IScheduleAvatarRefGetter() = default;
    virtual std::optional<std::string> Get(const Config::ContactConfig* contact) const = 0;
};

class ScheduleAvatarRefGetter final : public IScheduleAvatarRefGetter {
    ENGINE_TYPE(ScheduleAvatarRefGetter, IScheduleAvatarRefGetter)
public:
    void Construct(TK::GameBase::IItemGetter& itemGetter, Config::Helper::ConfigCollectionFactory& configCollectionFactory) {
        itemGetter_ = &itemGetter;
        configCollectionFactory_ = &configCollectionFactory;
    }
    std::optional<std::string> Get(const Config::ContactConfig* contact) const override;

private:
    TK::GameBase::IItemGetter* itemGetter_ = nullptr;
    Config::Helper::ConfigCollectionFactory* configCollectionFactory_ = nullptr;
};

}  // namespace Brevant::BusinessLogic::AvatarRef
