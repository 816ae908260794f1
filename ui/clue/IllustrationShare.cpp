/*
 * Shows one illustration in two dialogs and carries its picture to the share helper. The
 * full-screen dialog launches the share dialog with its config as argument; there a button leads
 * through Share and ScreenCapture to a routine that reads the screen, turns the pixels and returns
 * PNG bytes to a callback, which calls the helper. The outcome comes back separately as a signal,
 * heard both by the share dialog while it is shown and by the watcher, which turns it into a tip.
 * Both dialogs take their config afresh at each show and unload the large picture when they hide.
 */
#include "ui/clue/IllustrationShare.h"

#include <algorithm>
#include <utility>

#include "config/RemoteConfig.h"
#include "config/RemoteSettingConfig.h"
#include "definitions/configs/IllustrationConfig.h"
#include "definitions/dialogs/ITipUi.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/images/UIAddressableImage.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/logging/TKLog.h"
#include "logic/memory/ItemIllustration.h"
#include "logic/signals/ShareAndGameSignals.h"
#include "online/share/ShareApi.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/di/SignalBus.h"
#include "platform/routines/Routine.h"
#include "platform/routines/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/window/ScreenCapture.h"
#include "ui/animation/UIAnimation.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Clue::UIShareIllustration);
ENGINE_INJECTABLE(Brevant::UI::Clue::UIShareIllustration);
ENGINE_REGISTER_TYPE(Brevant::UI::Clue::IllustrationShareWatcher);
ENGINE_INJECTABLE(Brevant::UI::Clue::IllustrationShareWatcher);
ENGINE_REGISTER_TYPE(Brevant::UI::Clue::UIFullScreenIllustration);
ENGINE_INJECTABLE(Brevant::UI::Clue::UIFullScreenIllustration);

namespace Brevant::UI::Clue {

namespace S = BusinessLogic::Signals;

namespace {

// Accepts the config pointer either directly or as the first element of an argument list, the form
// UIFullScreenIllustration::Share sends. any_cast matches the exact type, so the pointer must have
// been stored as pointer to const; a non-const one, an empty list or any other content gives null.
const Config::IllustrationConfig* ArgumentOf(const std::any& param) {
    if (const auto* const* config = std::any_cast<const Config::IllustrationConfig*>(&param)) return *config;
    if (const auto* list = std::any_cast<std::vector<std::any>>(&param); list && !list->empty()) {
        if (const auto* const* config = std::any_cast<const Config::IllustrationConfig*>(&list->front())) return *config;
    }
    return nullptr;
}

// The large picture at its native size, or the error naming what is missing.
void LoadDetail(TK::Addressable::UIAddressableImage* image, const Config::IllustrationConfig& card, const char* owner) {
    if (!image) return;
    // The asset is looked up before loading, so a card with an empty or unknown reference ends in
    // a log entry with its id and no load is started.
    if (card.DetailImageRef.empty() || !Engine::AssetDatabase::Current().Contains(card.DetailImageRef)) {
        TK::TKLog::LogError(std::string("[") + owner + "]插画{0}的大图[{1}]不存在", card.Id, card.DetailImageRef);
        return;
    }
    image->LoadAsync(Engine::AssetReference(card.DetailImageRef), true);
}

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}

// The parameters are taken by value because the routine outlives the call that started it;
// references to the caller's locals would dangle after the wait.
Engine::Routine CaptureAtEndOfFrame(Engine::Ref<UIShareIllustration> self, Engine::Rect area,
                                    std::function<void(Engine::Result<std::vector<std::uint8_t>>)> callback) {
    co_await Engine::Wait::EndOfFrame();
    // The dialog may be gone after the wait. In that case the callback is dropped without being
    // called, so a caller cannot count on an answer.
    if (!self.Get()) co_return;
    Engine::Result<std::shared_ptr<Engine::Texture2D>> read = Engine::ScreenCapture::ReadPixels(area);
    if (!read) {
        callback(Engine::Error(std::string(read.ErrorText())));
        co_return;
    }
    callback(Engine::ScreenCapture::EncodeToPNG(*TurnQuarterCounterClockwise(**read)));
}

}  // namespace

std::shared_ptr<Engine::Texture2D> TurnQuarterCounterClockwise(const Engine::Texture2D& capture) {
    const int w = capture.Width(), h = capture.Height();
    auto turned = Engine::Texture2D::Create(h, w, {0, 0, 0, 0});
    // The buffer holds rows of the new width h. For a 3 x 2 capture the result is 2 x 3: new pixel
    // (0, 0) takes old (0, 1), so pixels[0] = source[3], and new (1, 0) takes old (0, 0), so
    // pixels[1] = source[0]. The old top row thus fills the left column.
    std::vector<Engine::Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const std::vector<Engine::Color32>& source = capture.Pixels();
    for (int y2 = 0; y2 < w; ++y2) {
        for (int x2 = 0; x2 < h; ++x2) {
            // (x', y') takes (x = y', y = H - 1 - x').
            pixels[static_cast<std::size_t>(y2) * static_cast<std::size_t>(h) + static_cast<std::size_t>(x2)] =
                source[static_cast<std::size_t>(h - 1 - x2) * static_cast<std::size_t>(w) + static_cast<std::size_t>(y2)];
        }
    }
    turned->SetPixels(std::move(pixels));
    return turned;
}

// ---- the share dialog ----

void UIShareIllustration::DescribeType(Engine::TypeBuilder<UIShareIllustration>& t) {
    t.Field("txtDesc", &UIShareIllustration::txtDesc)
        .Field("imgIllustration", &UIShareIllustration::imgIllustration)
        .Field("target", &UIShareIllustration::target)
        .Field("btnHide", &UIShareIllustration::btnHide)
        .Field("btnShareToWechat", &UIShareIllustration::btnShareToWechat)
        .Field("btnShareToWechatTimeLine", &UIShareIllustration::btnShareToWechatTimeLine)
        .Field("goNotShared", &UIShareIllustration::goNotShared)
        .Field("goShowIfQRCodeEnabled", &UIShareIllustration::goShowIfQRCodeEnabled);
}

// The share helper and the remote config come as pointers and may be null, so they are tested
// where they are used; the item getter and the signal bus come as references and must exist.
void UIShareIllustration::Construct(Engine::Id<Engine::Camera*, "UICamera"> camera, Support::Share::ShareApi* share,
                                    TK::GameBase::IItemGetter& items, Engine::SignalBus& bus, Config::RemoteConfig* remote) {
    uiCamera = camera.value;
    shareApi = share;
    itemGetter = &items;
    signalBus = &bus;
    remoteConfig = remote;
}

void UIShareIllustration::Awake() {
    UiDialog::Awake();
    if (Engine::Button* b = btnHide.Get()) {
        // The listener holds a Ref instead of the bare pointer, so a click that arrives after the
        // dialog is gone does nothing.
        b->onClick.AddListener([self = Engine::Ref<UIShareIllustration>(this)] {
            if (UIShareIllustration* dialog = self.Get()) dialog->Hide();
        });
    }
    if (Engine::Button* b = btnShareToWechat.Get()) b->onClick.AddListener(this, &UIShareIllustration::ShareToWeChat);
    if (Engine::Button* b = btnShareToWechatTimeLine.Get())
        b->onClick.AddListener(this, &UIShareIllustration::ShareToWeChatMoments);
}

void UIShareIllustration::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    illustrationConfig = ArgumentOf(param);
    // Without a config the method ends here, before any signal is connected, and Share later
    // returns at once because the config is null.
    if (!illustrationConfig) {
        TK::TKLog::LogError("[UIShareIllustration]没有传入插画");
        return;
    }
    const auto* owned = itemGetter
                            ? itemGetter->GetItem<BusinessLogic::Illustration::ItemIllustration>(illustrationConfig->Id)
                            : nullptr;
    // Shown only for an illustration that the player owns and has not shared yet; one that is not
    // owned hides the mark just like a shared one.
    if (Engine::GameObject* go = goNotShared.Get()) go->SetActive(owned && !owned->HasShared());
    SetText(txtDesc, illustrationConfig->Description);
    LoadDetail(imgIllustration.Get(), *illustrationConfig, "UIShareIllustration");
    const Config::RemoteSettingConfig* settings = remoteConfig ? remoteConfig->GetSettingConfig() : nullptr;
    // Missing remote settings count as switched off.
    if (Engine::GameObject* go = goShowIfQRCodeEnabled.Get()) go->SetActive(settings && settings->SharingQRCodeVisibility);
    if (!signalBus) return;
    // The connections are made at each show and released in OnWillHide, so the handlers, which
    // capture the bare this pointer, are tied to the time the dialog is shown.
    finished = signalBus->Connect<S::OnShareToSocialFinishedSignal>(
        [this](const S::OnShareToSocialFinishedSignal& s) { OnShareToSocialFinished(s); });
    marked = signalBus->Connect<S::OnIllustrationMarkedAsSharedSignal>(
        [this](const S::OnIllustrationMarkedAsSharedSignal& s) { OnIllustrationMarkedAsShared(s); });
}

void UIShareIllustration::OnWillHide() {
    finished = {};
    marked = {};
    if (TK::Addressable::UIAddressableImage* image = imgIllustration.Get()) image->Unload();
    UiDialog::OnWillHide();
}

void UIShareIllustration::ShareToWeChat() { Share(false); }
void UIShareIllustration::ShareToWeChatMoments() { Share(true); }

void UIShareIllustration::Share(bool moments) {
    if (!illustrationConfig) return;
    // The id is copied now because the callback runs later, when the dialog may already hold
    // another config or none.
    const std::int32_t id = illustrationConfig->Id;
    ScreenCapture([this, self = Engine::Ref<UIShareIllustration>(this), moments, id](
                      Engine::Result<std::vector<std::uint8_t>> png) {
        // This test must precede every use of a member, since the lambda reaches them through the
        // captured this.
        if (!self.Get()) return;
        if (!png) {
            TK::TKLog::LogError("[UIShareIllustration]截图失败: {0}", png.ErrorText());
            return;
        }
        if (!shareApi) return;
        const Engine::Status shared =
            moments ? shareApi->ShareImageToWeChatMoments(*png, id) : shareApi->ShareImageToWeChat(*png, id);
        // The status only reports whether the helper took the request, as far as this dialog is
        // concerned: an error is logged, while hiding waits for the finished signal.
        if (!shared) TK::TKLog::LogError("[UIShareIllustration]分享失败: {0}", shared.ErrorText());
    });
}

void UIShareIllustration::ScreenCapture(std::function<void(Engine::Result<std::vector<std::uint8_t>>)> callback) {
    Engine::RectTransform* area = target.Get();
    if (!area) {
        // With no area the callback runs immediately, inside this call, and not at the end of the
        // frame.
        callback(Engine::Error("no capture area"));
        return;
    }
    const auto corners = area->GetWorldCorners();
    // The extremes start far outside any screen, so the first corner replaces them. Taking the
    // minimum and maximum over the corners gives the upright bounding box even when the rect is
    // rotated: corners from (100, 50) to (500, 350) give x 100, y 50, width 400, height 300, and
    // the turned picture is 300 x 400.
    Engine::Vector2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
    for (const Engine::Vector3& corner : corners) {
        const Engine::Vector2 p = Engine::RectTransformUtility::WorldToScreenPoint(uiCamera, corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    StartRoutine(CaptureAtEndOfFrame(Engine::Ref<UIShareIllustration>(this), {low.x, low.y, high.x - low.x, high.y - low.y},
                                     std::move(callback)));
}

void UIShareIllustration::OnShareToSocialFinished(const S::OnShareToSocialFinishedSignal& signal) {
    // Only Success is read; the signal is not compared with the illustration on display.
    if (signal.Success) Hide();
}

void UIShareIllustration::OnIllustrationMarkedAsShared(const S::OnIllustrationMarkedAsSharedSignal& signal) {
    // Signals about other illustrations are ignored by comparing ids, so the mark disappears only
    // when the shown one has been shared.
    if (!illustrationConfig || !signal.Illustration || signal.Illustration->ItemId() != illustrationConfig->Id) return;
    if (Engine::GameObject* go = goNotShared.Get()) go->SetActive(false);
}

// ---- the watcher ----

void IllustrationShareWatcher::Construct(Engine::SignalBus& bus, MessageBox::TipUi::ITipUi& tips) {
    signalBus = &bus;
    tipUi = &tips;
}

// Connects once and listens independently of the dialogs, so a tip still appears when the share
// dialog has closed before the result arrives. A missing WeChat client has its own signal and gets
// a warning tip.
void IllustrationShareWatcher::Start() {
    if (!signalBus) return;
    finished = signalBus->Connect<S::OnShareToSocialFinishedSignal>([this](const S::OnShareToSocialFinishedSignal& s) {
        if (tipUi) tipUi->Show(s.Success ? "分享成功!" : "分享失败了…", Defined::TipUiType::Normal);
    });
    invalid = signalBus->Connect<S::OnWeChatClientInvalidSignal>([this](const S::OnWeChatClientInvalidSignal&) {
        if (tipUi) tipUi->Show("请先安装并登录微信", Defined::TipUiType::Warning);
    });
}

// ---- full screen ----

void UIFullScreenIllustration::DescribeType(Engine::TypeBuilder<UIFullScreenIllustration>& t) {
    t.Field("imgIllustration", &UIFullScreenIllustration::imgIllustration)
        .Field("btnHide", &UIFullScreenIllustration::btnHide)
        .Field("btnHideButtons", &UIFullScreenIllustration::btnHideButtons)
        .Field("btnShare", &UIFullScreenIllustration::btnShare)
        .Field("txtDescription", &UIFullScreenIllustration::txtDescription)
        .Field("hideButtonEffect", &UIFullScreenIllustration::hideButtonEffect)
        .Field("rectTransformButtons", &UIFullScreenIllustration::rectTransformButtons);
}

void UIFullScreenIllustration::Construct(Defined::Interfaces::IUIDialogLauncher& launcher) { dialogLauncher = &launcher; }

void UIFullScreenIllustration::Awake() {
    UiDialog::Awake();
    if (Engine::Button* b = btnHide.Get()) {
        b->onClick.AddListener([self = Engine::Ref<UIFullScreenIllustration>(this)] {
            if (UIFullScreenIllustration* dialog = self.Get()) dialog->Hide();
        });
    }
    if (Engine::Button* b = btnHideButtons.Get()) b->onClick.AddListener(this, &UIFullScreenIllustration::HideButtons);
    if (Engine::Button* b = btnShare.Get()) b->onClick.AddListener(this, &UIFullScreenIllustration::Share);
}

void UIFullScreenIllustration::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    illustrationConfig = ArgumentOf(param);
    // HideButtons may have moved the panel during an earlier show, so its height is put back while
    // x stays as it is. This precedes the config test, so the buttons return even when no
    // illustration was passed.
    if (Engine::RectTransform* buttons = rectTransformButtons.Get()) {
        buttons->SetAnchoredPosition({buttons->AnchoredPosition().x, kButtonsAtRest});
    }
    if (!illustrationConfig) {
        TK::TKLog::LogError("[UIFullScreenIllustration]没有传入插画");
        return;
    }
    LoadDetail(imgIllustration.Get(), *illustrationConfig, "UIFullScreenIllustration");
    SetText(txtDescription, illustrationConfig->Description);
}

void UIFullScreenIllustration::OnWillHide() {
    if (TK::Addressable::UIAddressableImage* image = imgIllustration.Get()) image->Unload();
    UiDialog::OnWillHide();
}

void UIFullScreenIllustration::HideButtons() {
    // No work is attached to the end of the animation; the panel stays where the effect leaves it
    // until the next OnWillShow.
    if (UIAnimation::UIAnimation* effect = hideButtonEffect.Get()) effect->StartAnimation(this, {});
}

void UIFullScreenIllustration::Share() {
    if (!illustrationConfig || !dialogLauncher) return;
    std::vector<std::any> arguments;
    // The any stores a pointer to const config, the exact type ArgumentOf looks for in the first
    // list element. Changing the member's type or the order of the arguments would leave the share
    // dialog without its illustration.
    arguments.emplace_back(illustrationConfig);
    dialogLauncher->Prepare(Defined::UiDialogType("UIShareIllustration")).SetArguments(std::move(arguments)).Launch();
}

}  // namespace Brevant::UI::Clue
