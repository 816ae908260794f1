#pragma once

// The cloud copy of the save: the panel that downloads it and replaces the local save with it,
// the dialog that compares the local and cloud summaries and uploads the local save, and the
// scene watcher that uploads at once when asked by OnJumpToUploadArchiveSignal.
//
// A downloaded copy lives in the persistent folder as "CloudArchivePath" only while a screen
// shows it. The replace takes a copy only when it is a save of this game, read whole by the
// save-data library, and the archive accepts it (named by the account id, checked before any
// path is made); the archive then stops saving, so the running game cannot overwrite it, and
// the copy counts from the next start. Any failure shows "存档下载失败...请关闭UI后重新尝试"
// and leaves the save as it was.

#include <any>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "framework/dialogs/UiDialog.h"
#include "platform/core/Ref.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/Component.h"

namespace Engine {
class Button;
class GameObject;
class SaveDataDocument;
class SignalBus;
class Text;
}  // namespace Engine
namespace TK::Interface {
class IArchive;
class IRequest;
}  // namespace TK::Interface
namespace Brevant::Defined::Interfaces {
class IUser;
}
namespace Brevant::Support::RemoteRequest {
class ICloudArchiveApi;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}
namespace Brevant::BusinessLogic::Signals {
struct OnJumpToUploadArchiveSignal;
}

namespace Brevant::UI::CloudArchive {

inline constexpr const char* kCloudArchivePath = "CloudArchivePath";
inline constexpr const char* kDownloadFailed = "存档下载失败...请关闭UI后重新尝试";

// The five keys every save writes.
struct ArchiveSummary {
    std::int32_t HpCount = 0, GCoinCount = 0, UnlockScheduleCount = 0, TotalScheduleCount = 0;
    std::int64_t ModTs = 0;  // date-time ticks

    // Null when a key is missing or of another kind.
    static std::optional<ArchiveSummary> Read(const Engine::SaveDataDocument& save);
    // "yyyy-MM-dd HH:mm:ss".
    std::string ModTsText() const;
    // UnlockScheduleCount "/" TotalScheduleCount.
    std::string ScheduleText() const;
};

// Where "CloudArchivePath" lives: the folder of the current save, else the persistent folder.
std::filesystem::path ArchiveFolder(TK::Interface::IArchive* archive);

// The panel inside the settings page.
class UICloudArchive : public Engine::Component {
    ENGINE_TYPE(UICloudArchive, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UICloudArchive>& t);
    void Construct(Defined::Interfaces::IUser& user_, TK::Interface::IArchive& archive_,
                   Support::RemoteRequest::ICloudArchiveApi& api) {
        user = &user_;
        archive = &archive_;
        cloudArchiveApi = &api;
    }

    // ---- authored ----
    Engine::AuthoredEvent EvtOnConfirmReplaceArchive;
    Engine::Ref<Engine::Button> btnConfirm, btnHide;
    Engine::Ref<Engine::GameObject> goHasCloudArchive, goNotCloudArchive;
    Engine::Ref<Engine::Text> txtTip, txtModTs, txtUnlockSchedule, txtHp, txtGCoin;
    std::string strTip;

    void Show();
    void Hide();
    void OnDownloaded(const std::string& text);
    void OnDownloadError();
    void ConfirmReplaceCloudArchive();

protected:
    void Awake() override;

private:
    enum class Confirm { Nothing, Close, Replace };
    void SetConfirm(Confirm action);

    Defined::Interfaces::IUser* user = nullptr;
    TK::Interface::IArchive* archive = nullptr;
    Support::RemoteRequest::ICloudArchiveApi* cloudArchiveApi = nullptr;
    Confirm confirm_ = Confirm::Nothing;
    // Answers of a download started before the last Show or Hide are dropped.
    std::uint64_t serial_ = 0;
};

class UIUploadArchive : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIUploadArchive, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIUploadArchive>& t);
    void Construct(TK::Interface::IArchive& archive_, Support::RemoteRequest::ICloudArchiveApi& api,
                   TK::Interface::IRequest& request_, MessageBox::TipUi::ITipUi& tipUi_) {
        archive = &archive_;
        cloudArchiveApi = &api;
        request = &request_;
        tipUi = &tipUi_;
    }

    // ---- authored ----
    Engine::Ref<Engine::Button> btnConfirm, btnCancel;
    Engine::Ref<Engine::GameObject> goHasCloudArchive, goNotCloudArchive;
    Engine::Ref<Engine::Text> txtTipCloud, txtModTsCloud, txtUnlockScheduleCloud, txtHpCloud, txtGCoinCloud;
    Engine::Ref<Engine::Text> txtModTsLocal, txtUnlockScheduleLocal, txtHpLocal, txtGCoinLocal;
    Engine::Ref<Engine::GameObject> goHasNotSaveLocalArchive, goHasSaveLocalArchive;

    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;
    void SetupLocalArchive();
    void OnDownloaded(const std::string& text);
    void OnDownloadError();
    void OnDownloadErrorConfirm();
    void UploadArchive();

protected:
    void Awake() override;

private:
    enum class Confirm { Nothing, Upload, Warn };

    TK::Interface::IArchive* archive = nullptr;
    Support::RemoteRequest::ICloudArchiveApi* cloudArchiveApi = nullptr;
    TK::Interface::IRequest* request = nullptr;
    MessageBox::TipUi::ITipUi* tipUi = nullptr;
    Confirm confirm_ = Confirm::Nothing;
    std::uint64_t serial_ = 0;
};

// Uploads the save file as it is on disk whenever OnJumpToUploadArchiveSignal fires.
class UIJumpToUploadArchiveWatcher : public Engine::Component {
    ENGINE_TYPE(UIJumpToUploadArchiveWatcher, Engine::Component)
public:
    void Construct(Engine::SignalBus& bus, MessageBox::TipUi::ITipUi& tipUi_, TK::Interface::IArchive& archive_,
                   Support::RemoteRequest::ICloudArchiveApi& api) {
        signalBus = &bus;
        tipUi = &tipUi_;
        archive = &archive_;
        cloudArchiveApi = &api;
    }
    void ShowUploadTip(const BusinessLogic::Signals::OnJumpToUploadArchiveSignal& signal);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::SignalBus* signalBus = nullptr;
    MessageBox::TipUi::ITipUi* tipUi = nullptr;
    TK::Interface::IArchive* archive = nullptr;
    Support::RemoteRequest::ICloudArchiveApi* cloudArchiveApi = nullptr;
};

// Uploads the archive's text, then "上传云存档成功" or the warning "上传云存档失败".
void UploadWithTip(Support::RemoteRequest::ICloudArchiveApi& api, const std::string& text, MessageBox::TipUi::ITipUi* tips);

}  // namespace Brevant::UI::CloudArchive
