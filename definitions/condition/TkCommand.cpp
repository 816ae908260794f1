/*
 * Builds the display texts of the command records and registers their classes for reflection.
 */
#include "definitions/condition/TkCommand.h"

#include "definitions/defined/EnumName.h"
#include "platform/core/Format.h"

namespace Brevant::Defined::Condition {

namespace {
constexpr const char* kChooseConfig = "请选择配置";
}

// Target is tested before Get() is dereferenced; without a target the text is the prompt to choose
// a config.
std::string TkCommandUnlockItem::ToString() const {
    return Target ? "解锁" + Target.Get()->ShortDesc() : kChooseConfig;
}

std::string TkCommandAcquireItem::ToString() const {
    return Target ? Engine::Format("获得{0} x {1}", Target.Get()->ShortDesc(), Num) : kChooseConfig;
}

std::string TkCommandMarkCommodityPurchased::ToString() const {
    return Target ? "标记商品已购买:" + Target.Get()->ShortDesc() : kChooseConfig;
}

ENGINE_REGISTER_TYPE(TkCommandUnlockItem);
ENGINE_REGISTER_TYPE(TkCommandAcquireItem);
ENGINE_REGISTER_TYPE(TkCommandMarkCommodityPurchased);
ENGINE_REGISTER_TYPE(TkCommandPack);

}  // namespace Brevant::Defined::Condition

namespace Brevant::BusinessLogic::Condition {

// Prints the bare id, so no bound record is needed: UnlockChat with target id 5 and Num 1 gives
// "[UnionCommandConfig UnlockChat / 5 x 1]".
std::string UnionCommandConfig::ToString() const {
    return Engine::Format("[UnionCommandConfig {0} / {1} x {2}]", Defined::EnumName(CommandType), Target.Id,
                          Num);
}

ENGINE_REGISTER_TYPE(UnionCommandConfig);

}  // namespace Brevant::BusinessLogic::Condition
