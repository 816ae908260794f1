/*
 * Turns a jump target into its in-game link by looking it up in a table built once, on first use.
 * A target without an entry gives an empty result and an error in the log, so callers must be
 * ready for no link.
 */
#include "logic/schedule/JumpTargetToUrl.h"

#include <map>

#include "definitions/defined/EnumName.h"
#include "framework/logging/TKLog.h"

namespace Brevant::BusinessLogic::Schedule {

namespace {

using Defined::JumpTarget;

// The local static is built in full at the first call, once even when several threads call, and
// the returned reference stays valid until the program ends.
const std::map<JumpTarget, std::string>& JumpLinkMap() {
    static const std::map<JumpTarget, std::string> map = {
        {JumpTarget::Chat, "vornchat://chat"},
        {JumpTarget::Timeline, "vornchat://timeline"},
        {JumpTarget::Contact, "vornchat://contact"},
        {JumpTarget::AboutMe, "vornchat://me"},
        {JumpTarget::Schedule, "schedule://"},
        {JumpTarget::Investigation, "investigation://"},
        {JumpTarget::MemoirZhoumingxuan, "memoir://zhoumingxuan"},
        {JumpTarget::MemoirLiweiya, "memoir://liweiya"},
        {JumpTarget::MemoirXiaoman, "memoir://xiaoman"},
        {JumpTarget::MemoirSunruolan, "memoir://sunruolan"},
        {JumpTarget::DialogueTree, "dialogueTree://"},
        {JumpTarget::Shop, "shop://"},
        {JumpTarget::BatterySmith, "batterySmith://"},
        {JumpTarget::End, "end://"},
    };
    return map;
}

}  // namespace

std::optional<std::string> JumpTargetToUrl::Convert(Defined::JumpTarget target) {
    const auto& map = JumpLinkMap();
    if (auto it = map.find(target); it != map.end()) return it->second;
    TK::TKLog::LogError("没有配置{0}的Url", Defined::EnumName(target));
    return std::nullopt;
}

}  // namespace Brevant::BusinessLogic::Schedule
