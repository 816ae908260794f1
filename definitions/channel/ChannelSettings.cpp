/*
 * Answers which channel the build runs as, and moves a channel's own files into and out of the
 * data folder. The getters start at ActiveConfig, which validates anew at each call;
 * GetChannelName and GetChannelId go on to the native class when the active entry is the
 * publisher's, and fall back to the entry if that call fails. Prepare and Clean take an explicit
 * index instead of activeIdx and share Walk. Both list the files from the channel's folder, so
 * Clean goes by what that folder holds at the time, not by a record of what was copied.
 */
#include "definitions/channel/ChannelSettings.h"

#include <algorithm>
#include <system_error>

#include "definitions/defined/EnumName.h"
#include "framework/logging/TKLog.h"
#include "platform/core/Format.h"
#include "platform/io/SafeFileName.h"

namespace Brevant::Config {

namespace fs = std::filesystem;
using TK::TKLog;

ENGINE_REGISTER_TYPE(ChannelSettings);

std::string ChannelConfig::ToString() const {
    return Engine::Format("[ChannelConfig {0} / {1} / {2} / {3} / {4}({5})]", Defined::EnumName(Platform),
                          Name, Identifier, Note, Version, Build);
}

Engine::Status ChannelSettings::Validate() const {
    // The size is cast so that the comparison stays signed: against an unsigned size, -1 would
    // turn into a huge number. With two entries 0 and 1 pass and 2 fails; with none, even the
    // default 0 fails.
    if (activeIdx < 0 || activeIdx >= static_cast<std::int32_t>(Configs.size()))
        return Engine::Error(
            Engine::Format("[ChannelSettings]activeIdx {0} is outside the {1} channel entries; "
                           "the build names no active channel",
                           activeIdx, Configs.size()));
    return {};
}

// The pointer leads into Configs, so it must not be kept across a change of that vector. A bad
// index is logged again at each call.
const ChannelConfig* ChannelSettings::ActiveConfig() const {
    if (auto status = Validate(); !status) {
        TKLog::LogError(status.GetError().Message());
        return nullptr;
    }
    return &Configs[static_cast<std::size_t>(activeIdx)];
}

bool ChannelSettings::IsPublisherChannel(const ChannelConfig& active) const {
    return active.Name == Defined::ChannelName::Orvel;
}

Engine::JavaClass& ChannelSettings::ChannelInfoGetter() {
    // Created at the first request and then kept, so a build on an ordinary channel does not
    // construct the Java class object at all.
    if (!channelInfoGetter) channelInfoGetter.emplace(kChannelInfoGetterClass);
    return *channelInfoGetter;
}

std::string ChannelSettings::GetChannelName() {
    const ChannelConfig* active = ActiveConfig();
    if (!active) return {};
    // Ordinary channels leave here, before the native side is touched.
    if (!IsPublisherChannel(*active)) return active->Name;
    auto name = ChannelInfoGetter().CallStatic<std::string>("getChannelName");
    if (!name) {
        TKLog::LogError("[ChannelSettings]getChannelName failed, using " + active->Name + ": " +
                        name.GetError().Message());
        return active->Name;
    }
    // The name goes into download paths: only the known names are taken.
    if (!Defined::ChannelName::IsKnown(*name)) {
        TKLog::LogError("[ChannelSettings]getChannelName answered an unknown channel name, using " +
                        active->Name);
        return active->Name;
    }
    return *name;
}

Defined::ChannelId ChannelSettings::GetChannelId() {
    const ChannelConfig* active = ActiveConfig();
    // 0 has no bit set, so IsValidChannel then refuses every mask, Default included.
    if (!active) return static_cast<Defined::ChannelId>(0);
    if (!IsPublisherChannel(*active)) return active->Id;
    auto id = ChannelInfoGetter().CallStatic<int>("getChannelId");
    if (!id) {
        TKLog::LogError("[ChannelSettings]getChannelId failed, using " + Defined::ChannelIdName(active->Id) +
                        ": " + id.GetError().Message());
        return active->Id;
    }
    return static_cast<Defined::ChannelId>(*id);
}

std::string ChannelSettings::GetVersion() {
    const ChannelConfig* active = ActiveConfig();
    return active ? active->Version : std::string();
}

bool ChannelSettings::IsValidChannel(Defined::ChannelId mask) {
    // With HuaWei (16) active, the mask HuaWei|Orvel (1040) passes because 1040 & 16 is 16, while
    // TapTap (2) gives 0.
    return Defined::SharesBit(mask, GetChannelId());
}

void ChannelSettings::SetChannelDebug() {
    // When no entry has the id, activeIdx and activeChannelName keep their former values.
    for (std::size_t i = 0; i < Configs.size(); ++i) {
        if (Configs[i].Id == channelId) {
            activeIdx = static_cast<std::int32_t>(i);
            activeChannelName = Configs[i].Name;
            return;
        }
    }
}

namespace {

// `path` lies inside `folder` (both made absolute and normalised, without following links).
bool IsInside(const fs::path& path, const fs::path& folder) {
    // Normalising first resolves "..": /b/Assets/../x becomes /b/x and fails at the element
    // Assets. Comparing whole path elements also keeps /b/Assets2 from passing as a part of
    // /b/Assets. A path equal to the folder does not count as inside, since nothing of it is left
    // after the match.
    const fs::path p = fs::absolute(path).lexically_normal();
    const fs::path f = fs::absolute(folder).lexically_normal();
    auto [fi, pi] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
    // A trailing separator of the folder shows as an empty last element.
    return (fi == f.end() || (std::next(fi) == f.end() && fi->empty())) && pi != p.end();
}

// Files of a folder first, then each subfolder the same way; names in order.
void CollectFiles(const fs::path& folder, std::vector<fs::path>& out) {
    std::vector<fs::path> files, folders;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        // Must come before the directory test, which follows links and would report a link to a
        // folder as a folder.
        if (entry.is_symlink(ec)) continue;  // never follow links out of the channel's folder
        if (entry.is_directory(ec))
            folders.push_back(entry.path());
        else if (entry.is_regular_file(ec))
            files.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting makes the copies and their log lines
    // come in the same order on each run.
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    out.insert(out.end(), files.begin(), files.end());
    for (const fs::path& sub : folders) CollectFiles(sub, out);
}

}  // namespace

Engine::Status ChannelSettings::Prepare(std::int32_t index, const fs::path& dataFolder) const {
    return Walk(index, dataFolder, true);
}

Engine::Status ChannelSettings::Clean(std::int32_t index, const fs::path& dataFolder) const {
    return Walk(index, dataFolder, false);
}

Engine::Status ChannelSettings::Walk(std::int32_t index, const fs::path& dataFolder, bool copy) const {
    // Checked before the entry is read, as Configs is indexed without a check of its own below.
    if (index < 0 || index >= static_cast<std::int32_t>(Configs.size()))
        return Engine::Error(Engine::Format(
            "[ChannelSettings]channel index {0} is outside the {1} channel entries", index, Configs.size()));
    const ChannelConfig& entry = Configs[static_cast<std::size_t>(index)];
    const std::string& name = entry.Name;
    const std::string verb = copy ? "准备渠道" : "清理渠道";
    TKLog::LogInfo("[ChannelSettings]" + verb + "[" + name + "]:" + entry.ToString());
    // The name becomes a folder name: nothing that could climb out of the channels folder.
    if (!Engine::CheckSafeFileName(name))
        return Engine::Error("[ChannelSettings]" + verb + "[" + name +
                             "]:the channel name is not a plain folder name");

    // The channel folders lie beside the data folder, not in it: for <root>/Assets and HuaWei this
    // is <root>/OtherResources/Channels/HuaWei.
    const fs::path source = dataFolder / ".." / "OtherResources" / "Channels" / name;
    std::error_code ec;
    if (!fs::is_directory(source, ec)) {
        TKLog::LogWarning("[ChannelSettings]" + verb + "[" + name + "]:目录不存在:" + source.string());
        // A channel without files of its own is allowed, so this counts as success with a warning.
        return {};
    }
    std::vector<fs::path> files;
    CollectFiles(source, files);
    for (const fs::path& file : files) {
        // Taken by path elements rather than by text replacement, so a channel name that occurs
        // again further up or down the path does no harm: Plugins/HuaWei/a.json below the HuaWei
        // folder stays Plugins/HuaWei/a.json.
        const fs::path relative = file.lexically_relative(source);
        const fs::path target = dataFolder / relative;
        if (relative.empty() || !IsInside(target, dataFolder))
            return Engine::Error("[ChannelSettings]" + verb + "[" + name +
                                 "]:target outside the data folder: " + target.string());
        if (copy) {
            // The result is not looked at here: if the folder could not be made, the copy below
            // fails and reports it.
            fs::create_directories(target.parent_path(), ec);
            TKLog::LogInfo("[ChannelSettings]" + verb + "[" + name + "]:拷贝文件:\n" + file.string() +
                           " \n-> \n" + target.string());
            // Existing targets are replaced, so Prepare can be repeated. The first failure ends
            // the walk, and files copied before it stay.
            if (!fs::copy_file(file, target, fs::copy_options::overwrite_existing, ec))
                return Engine::Error("[ChannelSettings]" + verb + "[" + name +
                                     "]:copy failed: " + target.string() + ": " + ec.message());
        } else if (fs::exists(target, ec)) {
            // Just files are removed; folders that Prepare created remain, even when empty.
            if (!fs::remove(target, ec))
                return Engine::Error("[ChannelSettings]" + verb + "[" + name +
                                     "]:delete failed: " + target.string() + ": " + ec.message());
            TKLog::LogInfo("[ChannelSettings]" + verb + "[" + name + "]:删除文件成功:" + target.string());
        } else {
            // A target that is already gone is no error, so Clean can be repeated or run after a
            // partial Prepare.
            TKLog::LogWarning("[ChannelSettings]" + verb + "[" + name + "]:删除文件失败:未找到，忽略[" +
                              target.string() + "]");
        }
    }
    return {};
}

}  // namespace Brevant::Config

// A settings asset of the content (content/settings/ChannelSettings.json).
ENGINE_REGISTER_TYPE(Brevant::Config::ChannelSettings);
