/*
 * Decides which patches are due, runs them in version order and marks those that succeed. The
 * manager filters its list by timing and CanApply, sorts the rest and calls Apply; the outcome
 * comes back through OnApplied, which writes the mark that CanApply reads at the next start.
 * Construct has to come first: a patch without a channel finds no target and does not apply.
 */
#include "logic/patch/Patches.h"

#include <algorithm>

#include "definitions/channel/IChannelInfo.h"
#include "definitions/configs/SettingsAssets.h"
#include "framework/extensions/ListExtensions.h"
#include "framework/logging/TKLog.h"
#include "platform/core/Format.h"
#include "platform/di/Container.h"

namespace Brevant::Support::Patch {

using TK::TKLog;

constexpr std::string_view kAny = "ANY";

// Uses find, so asking about an unknown id adds no entry. An id stored with false counts as not
// applied.
bool PatchRecord::HasPatched(std::string_view id) const {
    auto it = record.find(std::string(id));
    return it != record.end() && it->second;
}

std::string PatchBase::TargetInfo::ToString() const {
    return Engine::Format("V{0}/{1}", Version, Defined::ChannelIdName(ChannelId));
}

void PatchBase::Construct(const Config::BuildInfo* buildInfo_, Defined::Interfaces::IPatchOperation& patchOp_,
                          Config::IChannelInfo& channelInfo_) {
    buildInfo = buildInfo_;
    patchOp = &patchOp_;
    channelInfo = &channelInfo_;
}

// Chooses by channel alone; the version is checked afterwards. With targets 1.0 for TapTap and
// 2.3.1 for every channel, a TapTap build 2.3.1 gets the first and does not apply. The result
// points at the copy in activeInfo, which the next call may overwrite.
const PatchBase::TargetInfo* PatchBase::ActiveInfo() {
    if (channelInfo) {
        for (const TargetInfo& info : Infos) {
            if (channelInfo->IsValidChannel(info.ChannelId)) {
                activeInfo = info;
                break;
            }
        }
    }
    return activeInfo ? &*activeInfo : nullptr;
}

std::optional<Config::DottedVersion> PatchBase::Version() {
    const TargetInfo* info = ActiveInfo();
    if (!info) return Config::DottedVersion::Parse("0.0");
    return Config::DottedVersion::Parse(info->Version);
}

bool PatchBase::VersionMatches() {
    const TargetInfo* info = ActiveInfo();
    if (!info) return false;
    if (info->Version == kAny) return true;
    return buildInfo && buildInfo->Version == info->Version;
}

// Tests the mask again because ActiveInfo can return a target kept from an earlier call that the
// channel no longer matches.
bool PatchBase::ChannelMatches() {
    const TargetInfo* info = ActiveInfo();
    return info && channelInfo && channelInfo->IsValidChannel(info->ChannelId);
}

bool PatchBase::CanApply() {
    if (patchOp && patchOp->HasPatched(Id)) {
        TKLog::LogWarning("[Patch]当前补丁已打过，忽略:{0}", ToString());
        return false;
    }
    return ActiveInfo() && VersionMatches();
}

bool PatchBase::CanRollback() {
    if (!patchOp || !patchOp->HasPatched(Id)) {
        TKLog::LogWarning("[Patch]当前补丁尚未打过，忽略:{0}", ToString());
        return false;
    }
    return VersionMatches() && ChannelMatches();
}

// Does not ask CanRollback, so the caller has to. The mark goes only once OnWillRollback accepts;
// a refused undo stays recorded as applied.
bool PatchBase::Rollback() {
    TKLog::LogInfo("[Patch]开始回滚补丁:{0}", ToString());
    if (OnWillRollback()) {
        if (patchOp) patchOp->OnRollback(Id);
        TKLog::LogInfo("[Patch]回滚补丁成功:{0}", ToString());
        return true;
    }
    TKLog::LogInfo("[Patch]回滚补丁失败:{0}", ToString());
    return false;
}

void PatchBase::Apply() { TKLog::LogInfo("[Patch]应用补丁:{0}", ToString()); }

void PatchBase::OnApplied(bool success) {
    if (!success) {
        TKLog::LogInfo("[Patch]补丁应用失败");
        return;
    }
    TKLog::LogInfo("[Patch]补丁应用成功");
    // The mark is stored under Id, so giving a released patch another Id makes it run again on
    // archives that already have it.
    if (patchOp) patchOp->OnPatch(Id);
}

std::string PatchBase::ToString() const {
    return "[Patch " + Id + " / " + TK::Extensions::ListExtensions::ListToString(Infos) + "]";
}

void PatchManager::SortByVersion(std::vector<PatchBase*>& due) {
    // Each version read once (reading it also settles the active target).
    std::vector<std::pair<std::optional<Config::DottedVersion>, PatchBase*>> keyed;
    keyed.reserve(due.size());
    for (PatchBase* patch : due) keyed.emplace_back(patch->Version(), patch);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        // Two missing versions compare false both ways, as a strict weak ordering needs, and the
        // stable sort then keeps their list order.
        if (!a.first || !b.first) return !a.first && b.first;
        return *a.first < *b.first;
    });
    for (std::size_t i = 0; i < due.size(); ++i) due[i] = keyed[i].second;
}

void PatchManager::ApplyPatches_OnGameSceneLoaded() {
    std::vector<PatchBase*> due;
    for (const Engine::Ref<PatchBase>& ref : patches) {
        PatchBase* patch = ref.Get();
        // Timing is tested before CanApply, so a patch meant for another moment logs no "already
        // applied" warning here.
        if (!patch || patch->Timing != Defined::PatchTiming::OnGameSceneLoaded || !patch->CanApply()) continue;
        due.push_back(patch);
    }
    // Every check is finished before the first Apply, so marks written during this pass do not
    // change which patches are due.
    SortByVersion(due);
    TKLog::LogInfo("[Patch]Manager::应用[OnGameSceneLoaded]补丁:一共找到{0}个补丁", due.size());
    // Held by Ref: a patch may destroy another while applying.
    std::vector<Engine::Ref<PatchBase>> order(due.begin(), due.end());
    for (const Engine::Ref<PatchBase>& ref : order) {
        if (PatchBase* patch = ref.Get()) patch->Apply();
    }
}

}  // namespace Brevant::Support::Patch

ENGINE_REGISTER_TYPE(Brevant::Support::Patch::PatchRecord);
ENGINE_INJECTABLE(Brevant::Support::Patch::PatchRecord);
ENGINE_REGISTER_TYPE(Brevant::Support::Patch::PatchBase);
ENGINE_INJECTABLE(Brevant::Support::Patch::PatchBase);
ENGINE_REGISTER_TYPE(Brevant::Support::Patch::PatchManager);
