#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Result.h"
#include "platform/device/NativeBridge.h"
#include "platform/scene/Component.h"

namespace Engine {
class GameObject;
}
namespace TK::Interface {
class IArchive;
}

namespace Brevant::Support::Archive {

// Puts a save file handed over by the native side in place of the current save. Only a
// regular file (no link) directly inside the import inbox, under the size cap, that the
// save-data library reads whole and the archive accepts (this game's identifier), while a
// save is loaded, is taken; anything else gets the warning "[ArchiveReceiver]忽略非法存档:"
// + path + " (" + the reason + ")", changes nothing and, when it is in the inbox, leaves it
// (a refused file would only fill it). The current save is kept as Backup("import") first;
// the replacement is atomic and turns saving off, so the imported save is in place at the
// next start and a failure keeps the old one. Nothing outside the inbox is ever deleted.
class ArchiveImport {
public:
    static constexpr const char* kInboxFolder = "ImportInbox";
    static constexpr std::uintmax_t kMaxBytes = 16u << 20;

    ArchiveImport(TK::Interface::IArchive& archive, std::filesystem::path inbox);

    // True when the save was put in place.
    bool Receive(const std::string& path);
    const std::filesystem::path& Inbox() const { return inbox_; }

private:
    Engine::Result<std::filesystem::path> CheckInbox(const std::string& path) const;
    // The file's text, or why it is refused.
    Engine::Result<std::string> Check(const std::string& path) const;

    TK::Interface::IArchive& archive_;
    std::filesystem::path inbox_;
};

// The scene component the native side delivers the path to: a message for the object
// "ArchiveReceiver", method "OnArchiveReceived", with the path as its text.
class ArchiveReceiver : public Engine::Component {
    ENGINE_TYPE(ArchiveReceiver, Engine::Component)
public:
    static constexpr const char* kReceiverObject = "ArchiveReceiver";
    static constexpr const char* kReceiverMethod = "OnArchiveReceived";

    // The notice that a save was received (editor-set).
    Engine::Ref<Engine::GameObject> goTip;
    static void DescribeType(Engine::TypeBuilder<ArchiveReceiver>& t) { t.Field("goTip", &ArchiveReceiver::goTip); }
    void Construct(TK::Interface::IArchive& archive);

    void OnArchiveReceived(const std::string& path);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<ArchiveImport> import_;
    Engine::NativeReceiverConnection receiver_;
};

}  // namespace Brevant::Support::Archive
