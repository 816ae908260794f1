/*
 * Moves the save between the local archive and the cloud through two screens and a signal
 * listener. Each screen starts a download when shown and stamps it with serial_; the answer then
 * decides, through confirm_, what the confirm button does. A non-empty answer goes through
 * KeepCopy, which writes it to disk only after it has parsed and its summary could be read. The
 * panel's replace works from that file, and hiding either screen deletes it. The dialog and the
 * watcher both upload through UploadWithTip, which reports the result without needing the caller
 * to stay open.
 */
#include "ui/cloud/CloudArchive.h"

#include <utility>

#include "definitions/dialogs/ITipUi.h"
#include "framework/inventory/User.h"
#include "framework/logging/TKLog.h"
#include "framework/persistence/IArchive.h"
#include "framework/persistence/IRequest.h"
#include "logic/signals/ShellSignals.h"
#include "online/remoterequest/ICloudArchiveApi.h"
#include "platform/app/DataFolders.h"
#include "platform/core/DateTime.h"
#include "platform/di/CodedError.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/io/SaveData.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"

ENGINE_REGISTER_TYPE(Brevant::UI::CloudArchive::UICloudArchive);
ENGINE_INJECTABLE(Brevant::UI::CloudArchive::UICloudArchive);
ENGINE_REGISTER_TYPE(Brevant::UI::CloudArchive::UIUploadArchive);
ENGINE_INJECTABLE(Brevant::UI::CloudArchive::UIUploadArchive);
ENGINE_REGISTER_TYPE(Brevant::UI::CloudArchive::UIJumpToUploadArchiveWatcher);
ENGINE_INJECTABLE(Brevant::UI::CloudArchive::UIJumpToUploadArchiveWatcher);

namespace Brevant::UI::CloudArchive {

using Defined::TipUiType;

namespace {
// This helper and the two after it do nothing when the reference is empty, so a layout may leave
// out a label, group or button and the callers need no checks of their own.
void SetText(const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (Engine::Text* t = label.Get()) t->SetText(text);
}
void SetActive(const Engine::Ref<Engine::GameObject>& go, bool active) {
    if (Engine::GameObject* g = go.Get()) g->SetActive(active);
}
void SetInteractable(const Engine::Ref<Engine::Button>& button, bool on) {
    if (Engine::Button* b = button.Get()) b->SetInteractable(on);
}
// The four labels have the same type, so the compiler does not notice swapped arguments. The order
// is hp, coins, time, schedules.
void ShowSummary(const ArchiveSummary& s, const Engine::Ref<Engine::Text>& hp, const Engine::Ref<Engine::Text>& coins,
                 const Engine::Ref<Engine::Text>& modTs, const Engine::Ref<Engine::Text>& schedules) {
    SetText(hp, std::to_string(s.HpCount));
    SetText(coins, std::to_string(s.GCoinCount));
    SetText(modTs, s.ModTsText());
    SetText(schedules, s.ScheduleText());
}
// Writes the downloaded copy and reads its summary; null (logged) when it is not a save.
std::optional<ArchiveSummary> KeepCopy(TK::Interface::IArchive* archive, const std::string& text) {
    // Parsing and reading the summary both come before the write, so text that fails either check
    // never reaches the disk or replaces a copy already there.
    auto document = Engine::SaveDataDocument::Parse(text);
    if (!document) {
        TK::TKLog::LogWarning("[CloudArchive]the cloud copy is not a save: {0}", document.Message());
        return std::nullopt;
    }
    auto summary = ArchiveSummary::Read(document.Value());
    if (!summary) {
        TK::TKLog::LogWarning("[CloudArchive]the cloud copy lacks its summary keys");
        return std::nullopt;
    }
    // Writes the text as received, not a document saved again. A failed write also gives null,
    // because a summary without its file would let the panel offer a replace that has nothing to
    // read.
    if (Engine::SaveDataStatus written = Engine::SaveDataFile::WriteRawText(ArchiveFolder(archive), kCloudArchivePath, text);
        !written) {
        TK::TKLog::LogWarning("[CloudArchive]the cloud copy is not kept: {0}", written.Message());
        return std::nullopt;
    }
    return summary;
}
void DropCopy(TK::Interface::IArchive* archive) {
    // The folder is worked out again here and not remembered from KeepCopy, so both must arrive at
    // the same place for the copy to be found. A missing file is normal, since screens also close
    // without having downloaded anything.
    const std::filesystem::path folder = ArchiveFolder(archive);
    if (!Engine::SaveDataFile::FileExists(folder, kCloudArchivePath)) return;
    if (Engine::SaveDataStatus s = Engine::SaveDataFile::DeleteFile(folder, kCloudArchivePath); !s) {
        TK::TKLog::LogWarning("[CloudArchive]the downloaded copy is not deleted: {0}", s.Message());
    }
}
}  // namespace

std::optional<ArchiveSummary> ArchiveSummary::Read(const Engine::SaveDataDocument& save) {
    ArchiveSummary s;
    auto hp = save.Load<std::int32_t>("HpCount");
    auto coins = save.Load<std::int32_t>("GCoinCount");
    auto unlocked = save.Load<std::int32_t>("UnlockScheduleCount");
    auto total = save.Load<std::int32_t>("TotalScheduleCount");
    // The time stamp is read as 64 bits and the four counts as 32. These types must match what the
    // save holds, or the load fails.
    auto modTs = save.Load<std::int64_t>("ModTs");
    // One failed key rejects the whole summary, so the default zeros are never shown as if they
    // were the player's figures.
    if (!hp || !coins || !unlocked || !total || !modTs) return std::nullopt;
    s.HpCount = hp.Value();
    s.GCoinCount = coins.Value();
    s.UnlockScheduleCount = unlocked.Value();
    s.TotalScheduleCount = total.Value();
    s.ModTs = modTs.Value();
    return s;
}

// The stored ticks are formatted as they are, with no time-zone shift applied here.
std::string ArchiveSummary::ModTsText() const { return Engine::DateTime(ModTs).ToString("yyyy-MM-dd HH:mm:ss"); }

// With 12 unlocked out of 40 this gives "12/40". Nothing is divided, so a total of 0 is harmless.
std::string ArchiveSummary::ScheduleText() const {
    return std::to_string(UnlockScheduleCount) + "/" + std::to_string(TotalScheduleCount);
}

// A current path of "/data/saves/a1" gives "/data/saves". A null archive, an empty path or a bare
// name such as "a1", which has no parent, gives the persistent folder, so callers may pass null.
std::filesystem::path ArchiveFolder(TK::Interface::IArchive* archive) {
    if (archive) {
        const std::filesystem::path current(archive->CurrentArchivePath());
        if (!current.empty() && current.has_parent_path()) return current.parent_path();
    }
    return Engine::DataFolders::PersistentDataPath();
}

void UploadWithTip(Support::RemoteRequest::ICloudArchiveApi& api, const std::string& text,
                   MessageBox::TipUi::ITipUi* tips) {
    // The callbacks hold only the tips pointer and never the calling screen, so the caller may
    // hide or be destroyed while the upload runs. The tip UI itself must outlive the request. With
    // null tips a failure is still logged, but a success passes silently.
    api.UploadArchive(text).Done(
        [tips] {
            if (tips) tips->Show("上传云存档成功", TipUiType::Normal);
        },
        [tips](const std::exception_ptr& error) {
            TK::TKLog::LogWarning("[CloudArchive]上传云存档失败: {0}", Engine::ErrorMessage(error));
            if (tips) tips->Show("上传云存档失败", TipUiType::Warning);
        });
}

// ---- the download panel ----

void UICloudArchive::DescribeType(Engine::TypeBuilder<UICloudArchive>& t) {
    // Ties each authored field's name to its member. A new authored member needs an entry here,
    // and a changed string no longer matches the layouts that use the old one. The injected
    // pointers and the running state are left out on purpose of being set in code.
    t.Field("EvtOnConfirmReplaceArchive", &UICloudArchive::EvtOnConfirmReplaceArchive)
        .Field("btnConfirm", &UICloudArchive::btnConfirm)
        .Field("btnHide", &UICloudArchive::btnHide)
        .Field("goHasCloudArchive", &UICloudArchive::goHasCloudArchive)
        .Field("goNotCloudArchive", &UICloudArchive::goNotCloudArchive)
        .Field("txtTip", &UICloudArchive::txtTip)
        .Field("txtModTs", &UICloudArchive::txtModTs)
        .Field("txtUnlockSchedule", &UICloudArchive::txtUnlockSchedule)
        .Field("txtHp", &UICloudArchive::txtHp)
        .Field("txtGCoin", &UICloudArchive::txtGCoin)
        .Field("strTip", &UICloudArchive::strTip);
}

void UICloudArchive::Awake() {
    // The listeners hold a Ref and not a bare this, so a click that comes after the panel is
    // destroyed finds null and does nothing.
    const Engine::Ref<UICloudArchive> self(this);
    if (Engine::Button* b = btnConfirm.Get()) {
        b->onClick.AddListener([self] {
            UICloudArchive* panel = self.Get();
            if (!panel) return;
            // One listener serves the button for good and looks up confirm_ at the moment of the
            // click. Confirm::Nothing matches neither branch, so a click during the download has
            // no effect.
            if (panel->confirm_ == Confirm::Replace) panel->ConfirmReplaceCloudArchive();
            else if (panel->confirm_ == Confirm::Close) panel->Hide();
        });
    }
    if (Engine::Button* b = btnHide.Get()) {
        b->onClick.AddListener([self] {
            if (UICloudArchive* panel = self.Get()) panel->Hide();
        });
    }
}

// Changes the action and the button together, so the button can be pressed exactly when it has
// something to do. Writing confirm_ directly would let the two drift apart.
void UICloudArchive::SetConfirm(Confirm action) {
    confirm_ = action;
    SetInteractable(btnConfirm, action != Confirm::Nothing);
}

void UICloudArchive::Show() {
    GetGameObject().SetActive(true);
    SetActive(goHasCloudArchive, false);
    SetActive(goNotCloudArchive, false);
    SetText(txtTip, "下载存档中...");
    SetConfirm(Confirm::Nothing);
    // Closing is locked while the download runs. OnDownloaded and OnDownloadError both unlock it,
    // and any new way for a download to end must do so too.
    SetInteractable(btnHide, false);
    // For example, a first Show stamps its download 1, Hide moves the counter to 2 and the next
    // Show stamps 3. An answer carrying 1 then no longer matches and is ignored.
    const std::uint64_t serial = ++serial_;
    if (!cloudArchiveApi) {
        OnDownloadError();
        return;
    }
    const Engine::Ref<UICloudArchive> self(this);
    cloudArchiveApi->DownloadArchive().Done(
        [self, serial](const std::string& text) {
            if (UICloudArchive* panel = self.Get(); panel && panel->serial_ == serial) panel->OnDownloaded(text);
        },
        [self, serial](const std::exception_ptr& error) {
            // Logged before the serial is compared, so the failure of an abandoned download still
            // leaves a trace although the panel does not react to it.
            TK::TKLog::LogWarning("[UICloudArchive]下载云存档失败: {0}", Engine::ErrorMessage(error));
            if (UICloudArchive* panel = self.Get(); panel && panel->serial_ == serial) panel->OnDownloadError();
        });
}

void UICloudArchive::OnDownloaded(const std::string& text) {
    SetInteractable(btnHide, true);
    // Empty text is a valid answer meaning that the cloud holds no save. It is not treated as a
    // failure, and confirm simply closes the panel.
    if (text.empty()) {
        SetText(txtTip, "");
        SetActive(goNotCloudArchive, true);
        SetConfirm(Confirm::Close);
        return;
    }
    const std::optional<ArchiveSummary> summary = KeepCopy(archive, text);
    if (!summary) {
        OnDownloadError();
        return;
    }
    SetActive(goHasCloudArchive, true);
    ShowSummary(*summary, txtHp, txtGCoin, txtModTs, txtUnlockSchedule);
    SetText(txtTip, strTip);
    // Replace is offered only from here, after KeepCopy has put the file on disk, because
    // ConfirmReplaceCloudArchive reads that file and not the downloaded text.
    SetConfirm(Confirm::Replace);
}

// Also reached when a replace fails, so it hides the summary that may already be on show. The
// goNotCloudArchive group needs no reset: the branch that shows it returns at once and never leads
// here.
void UICloudArchive::OnDownloadError() {
    SetInteractable(btnHide, true);
    SetActive(goHasCloudArchive, false);
    SetText(txtTip, kDownloadFailed);
    SetConfirm(Confirm::Close);
}

void UICloudArchive::ConfirmReplaceCloudArchive() {
    const std::filesystem::path folder = ArchiveFolder(archive);
    const std::string path = (folder / kCloudArchivePath).string();
    // Only a whole save of this game replaces the player's.
    const bool readable = archive && user && archive->IsValidArchive(path) &&
                          Engine::SaveDataDocument::Open(folder, kCloudArchivePath).Ok();
    // The null checks come first in the condition above, so archive and user are not touched when
    // either is missing. A copy that fails the checks is turned into an error Status, which lets
    // one branch below handle both a refused copy and a failed replace.
    const Engine::Status replaced =
        readable ? archive->ReplaceArchive(path, user->Id()) : Engine::Status(Engine::Error("not a save of this game"));
    if (!replaced) {
        TK::TKLog::LogError("[UICloudArchive]the cloud copy does not replace the save: {0}", replaced.ErrorText());
        // The panel stays open with the failure text, and confirm now closes it. The copy stays on
        // disk until Hide drops it.
        OnDownloadError();
        return;
    }
    // Raised only after a successful replace and before Hide, so the listeners run while the panel
    // is still active and the copy still exists.
    Engine::InvokeAuthoredEvent(EvtOnConfirmReplaceArchive);
    Hide();
}

void UICloudArchive::Hide() {
    // The serial moves on before the copy is dropped, so an answer that arrives later cannot write
    // a new file that no screen would delete.
    ++serial_;
    GetGameObject().SetActive(false);
    DropCopy(archive);
}

// ---- the upload dialog ----

void UIUploadArchive::DescribeType(Engine::TypeBuilder<UIUploadArchive>& t) {
    t.Field("btnConfirm", &UIUploadArchive::btnConfirm)
        .Field("btnCancel", &UIUploadArchive::btnCancel)
        .Field("goHasCloudArchive", &UIUploadArchive::goHasCloudArchive)
        .Field("goNotCloudArchive", &UIUploadArchive::goNotCloudArchive)
        .Field("txtTipCloud", &UIUploadArchive::txtTipCloud)
        .Field("txtModTsCloud", &UIUploadArchive::txtModTsCloud)
        .Field("txtUnlockScheduleCloud", &UIUploadArchive::txtUnlockScheduleCloud)
        .Field("txtHpCloud", &UIUploadArchive::txtHpCloud)
        .Field("txtGCoinCloud", &UIUploadArchive::txtGCoinCloud)
        .Field("txtModTsLocal", &UIUploadArchive::txtModTsLocal)
        .Field("txtUnlockScheduleLocal", &UIUploadArchive::txtUnlockScheduleLocal)
        .Field("txtHpLocal", &UIUploadArchive::txtHpLocal)
        .Field("txtGCoinLocal", &UIUploadArchive::txtGCoinLocal)
        .Field("goHasNotSaveLocalArchive", &UIUploadArchive::goHasNotSaveLocalArchive)
        .Field("goHasSaveLocalArchive", &UIUploadArchive::goHasSaveLocalArchive);
}

// Works as the panel's Awake does, with one listener choosing by confirm_. Here the second action
// is a warning that leaves the dialog open, and closing is left to the cancel button.
void UIUploadArchive::Awake() {
    UiDialog::Awake();
    const Engine::Ref<UIUploadArchive> self(this);
    if (Engine::Button* b = btnConfirm.Get()) {
        b->onClick.AddListener([self] {
            UIUploadArchive* dialog = self.Get();
            if (!dialog) return;
            if (dialog->confirm_ == Confirm::Upload) dialog->UploadArchive();
            else if (dialog->confirm_ == Confirm::Warn) dialog->OnDownloadErrorConfirm();
        });
    }
    if (Engine::Button* b = btnCancel.Get()) {
        b->onClick.AddListener([self] {
            if (UIUploadArchive* dialog = self.Get()) dialog->Hide();
        });
    }
}

void UIUploadArchive::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // The local side fills itself in through its own callback and may finish before or after the
    // download. The confirm button waits for the cloud answer alone.
    SetupLocalArchive();
    SetActive(goHasCloudArchive, false);
    SetActive(goNotCloudArchive, false);
    SetText(txtTipCloud, "下载存档中...");
    // This class has no SetConfirm, so confirm_ and the button's state are set side by side here
    // and in both download handlers. Keep each pair together when changing one.
    confirm_ = Confirm::Nothing;
    SetInteractable(btnConfirm, false);
    SetInteractable(btnCancel, false);
    const std::uint64_t serial = ++serial_;
    if (!cloudArchiveApi) {
        OnDownloadError();
        return;
    }
    const Engine::Ref<UIUploadArchive> self(this);
    cloudArchiveApi->DownloadArchive().Done(
        [self, serial](const std::string& text) {
            if (UIUploadArchive* dialog = self.Get(); dialog && dialog->serial_ == serial) dialog->OnDownloaded(text);
        },
        [self, serial](const std::exception_ptr& error) {
            TK::TKLog::LogWarning("[UIUploadArchive]下载云存档失败: {0}", Engine::ErrorMessage(error));
            if (UIUploadArchive* dialog = self.Get(); dialog && dialog->serial_ == serial) dialog->OnDownloadError();
        });
}

void UIUploadArchive::SetupLocalArchive() {
    // Starts from the not-saved group and switches over only when a save has finished and its
    // summary can be read. A missing request, archive, current file or key therefore leaves this
    // group showing.
    SetActive(goHasNotSaveLocalArchive, true);
    SetActive(goHasSaveLocalArchive, false);
    if (!request) return;
    const Engine::Ref<UIUploadArchive> self(this);
    // Saving switched off reports nothing: the not-saved group stays.
    request->Save([self] {
        UIUploadArchive* dialog = self.Get();
        // The serial is not compared here. The callback reads whichever file is current when it
        // runs, not something captured when the dialog was shown.
        if (!dialog || !dialog->archive) return;
        const Engine::SaveDataFile* current = dialog->archive->CurrentFile();
        const std::optional<ArchiveSummary> summary = current ? ArchiveSummary::Read(*current) : std::nullopt;
        if (!summary) return;
        SetActive(dialog->goHasNotSaveLocalArchive, false);
        SetActive(dialog->goHasSaveLocalArchive, true);
        ShowSummary(*summary, dialog->txtHpLocal, dialog->txtGCoinLocal, dialog->txtModTsLocal,
                    dialog->txtUnlockScheduleLocal);
    });
}

void UIUploadArchive::OnDownloaded(const std::string& text) {
    SetInteractable(btnCancel, true);
    // Set before the copy is examined; if KeepCopy then fails, OnDownloadError replaces this text
    // with the failure message.
    SetText(txtTipCloud, "确认上传并覆盖云存档吗？点击确认云存档<color=#759cd9>将被覆盖</color>");
    if (text.empty()) {
        SetActive(goNotCloudArchive, true);
    } else {
        const std::optional<ArchiveSummary> summary = KeepCopy(archive, text);
        if (!summary) {
            OnDownloadError();
            return;
        }
        SetActive(goHasCloudArchive, true);
        ShowSummary(*summary, txtHpCloud, txtGCoinCloud, txtModTsCloud, txtUnlockScheduleCloud);
    }
    // Reached both with no cloud save and with a readable one, since either may be overwritten
    // once the player has seen which it is.
    confirm_ = Confirm::Upload;
    SetInteractable(btnConfirm, true);
}

void UIUploadArchive::OnDownloadError() {
    SetInteractable(btnCancel, true);
    SetActive(goHasCloudArchive, false);
    SetActive(goNotCloudArchive, false);
    SetText(txtTipCloud, kDownloadFailed);
    // Confirm stays clickable but only repeats the failure as a tip. The upload is withheld
    // because the player has not been shown what it would overwrite.
    confirm_ = Confirm::Warn;
    SetInteractable(btnConfirm, true);
}

void UIUploadArchive::OnDownloadErrorConfirm() {
    if (tipUi) tipUi->Show(kDownloadFailed, TipUiType::Warning);
}

void UIUploadArchive::UploadArchive() {
    // The archive is exported before the dialog hides, and the result arrives later as a tip. Hide
    // follows even when a missing archive or API means that nothing was sent.
    if (archive && cloudArchiveApi) UploadWithTip(*cloudArchiveApi, archive->Export(), tipUi);
    Hide();
}

// Mirrors OnWillShow: the dialog's own clean-up comes first and the base call last. As in the
// panel, the serial changes before the copy is dropped.
void UIUploadArchive::OnWillHide() {
    ++serial_;
    DropCopy(archive);
    UiDialog::OnWillHide();
}

// ---- the watcher ----

void UIJumpToUploadArchiveWatcher::OnEnable() {
    // Paired with OnDisable, so the signal starts an upload only while the watcher is enabled.
    // Both calls must name the same object and method, or the subscription would not be found
    // again.
    if (signalBus)
        signalBus->SubscribeUnique<BusinessLogic::Signals::OnJumpToUploadArchiveSignal>(
            this, &UIJumpToUploadArchiveWatcher::ShowUploadTip);
}

void UIJumpToUploadArchiveWatcher::OnDisable() {
    if (signalBus)
        signalBus->TryUnsubscribe<BusinessLogic::Signals::OnJumpToUploadArchiveSignal>(
            this, &UIJumpToUploadArchiveWatcher::ShowUploadTip);
}

// Skips the dialog's download, comparison and confirmation, so whatever raises the signal must
// already have settled that the cloud save may be overwritten.
void UIJumpToUploadArchiveWatcher::ShowUploadTip(const BusinessLogic::Signals::OnJumpToUploadArchiveSignal&) {
    if (archive && cloudArchiveApi) UploadWithTip(*cloudArchiveApi, archive->Export(), tipUi);
}

}  // namespace Brevant::UI::CloudArchive

namespace {
// The value is not used; initialising it runs the lambda at program start, which makes the panel's
// Show and Hide callable by name. Renaming a method is harmless, but changing a string breaks
// whatever calls it by that name.
const bool kInvokables = [] {
    namespace C = Brevant::UI::CloudArchive;
    Engine::RegisterInvokable<C::UICloudArchive>("Show", &C::UICloudArchive::Show);
    Engine::RegisterInvokable<C::UICloudArchive>("Hide", &C::UICloudArchive::Hide);
    return true;
}();
}  // namespace
