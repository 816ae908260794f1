#pragma once

// One-time repairs of saved data. A patch is a component of the game scene with an id, a
// moment to run at and the builds and channels it targets; the patch manager on the game scene
// applies every due patch once the scene starts (the user's archive is loaded by then), lowest
// version first. The applied-patch record, saved with the archive as "PatchRecord", makes each
// patch run at most once per archive; a patch that reports failure is recorded nothing and
// runs again at the next start.
//
// Versions: a target's "Version" is the build's version text exactly, or "ANY". Sorting reads
// it as a dotted version; "ANY" (and any text that is no version) sorts before every numbered
// version, and patches of equal versions keep their list order.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/DottedVersion.h"
#include "definitions/channel/ChannelId.h"
#include "definitions/defined/Enums.h"
#include "definitions/interfaces/IPatchOperation.h"
#include "framework/persistence/PersistableObject.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Brevant::Config {
class BuildInfo;
class IChannelInfo;
}  // namespace Brevant::Config

namespace Brevant::Support::Patch {

// The saved record: patch id -> applied.
class PatchRecord : public TK::Interface::PersistableObject, public Defined::Interfaces::IPatchOperation {
    ENGINE_TYPE(PatchRecord, TK::Interface::PersistableObject, Defined::Interfaces::IPatchOperation)
public:
    bool HasPatched(std::string_view id) const override;
    void OnPatch(std::string_view id) override { record[std::string(id)] = true; }
    void OnRollback(std::string_view id) override { record.erase(std::string(id)); }

    static void DescribeType(Engine::TypeBuilder<PatchRecord>& t) { t.Field("record", &PatchRecord::record); }

private:
    std::map<std::string, bool> record;
};

class PatchBase : public Engine::Component {
    ENGINE_TYPE(PatchBase, Engine::Component)
public:
    struct TargetInfo {
        ENGINE_STRUCT(TargetInfo)
        std::string Version;  // "1.2" to "1.2.3.4", or "ANY"
        Defined::ChannelId ChannelId = Defined::ChannelId::Default;
        // "V{version}/{channel names}".
        std::string ToString() const;
        static void DescribeType(Engine::TypeBuilder<TargetInfo>& t) {
            t.Field("Version", &TargetInfo::Version).Field("ChannelId", &TargetInfo::ChannelId);
        }
    };

    std::string Id;
    std::vector<TargetInfo> Infos;  // in priority order
    Defined::PatchTiming Timing = Defined::PatchTiming::NotSpecified;

    void Construct(const Config::BuildInfo* buildInfo, Defined::Interfaces::IPatchOperation& patchOp,
                   Config::IChannelInfo& channelInfo);

    // The first target whose channel mask shares a bit with the build's channel; without one,
    // the one found before (none if never).
    const TargetInfo* ActiveInfo();
    // The active target's version for sorting; nothing for "ANY" (or no version); 0.0 without
    // an active target.
    std::optional<Config::DottedVersion> Version();
    bool VersionMatches();
    bool ChannelMatches();
    // False with a warning when already applied; else an active target whose version matches.
    bool CanApply();
    bool CanRollback();
    bool Rollback();

    // A concrete patch calls this first, changes the data, then reports with OnApplied (at
    // once or later).
    virtual void Apply();
    virtual void OnApplied(bool success);
    virtual bool OnWillRollback() { return true; }

    // "[Patch {Id} / {the targets}]".
    std::string ToString() const;

    static void DescribeType(Engine::TypeBuilder<PatchBase>& t) {
        t.Field("Id", &PatchBase::Id).Field("Infos", &PatchBase::Infos).Field("Timing", &PatchBase::Timing);
    }

protected:
    const Config::BuildInfo* buildInfo = nullptr;
    Defined::Interfaces::IPatchOperation* patchOp = nullptr;
    Config::IChannelInfo* channelInfo = nullptr;
    std::optional<TargetInfo> activeInfo;
};

class PatchManager : public Engine::Component {
    ENGINE_TYPE(PatchManager, Engine::Component)
public:
    std::vector<Engine::Ref<PatchBase>> patches;

    void ApplyPatches_OnGameSceneLoaded();
    // Lowest version first; "ANY" first of all; equal versions keep their order.
    static void SortByVersion(std::vector<PatchBase*>& due);

    static void DescribeType(Engine::TypeBuilder<PatchManager>& t) { t.Field("patches", &PatchManager::patches); }

protected:
    void Start() override { ApplyPatches_OnGameSceneLoaded(); }
};

}  // namespace Brevant::Support::Patch
