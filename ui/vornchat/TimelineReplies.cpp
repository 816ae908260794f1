/*
 * Chooses, creates and fills the views for the replies under a post. The factory picks a template
 * by the reply's dynamic type and returns the UITimelineReply component on the new view, leaving
 * Setup to its caller. Setup stores the post and the reply's config in the base, then draws
 * through RefreshUi. Each redraw claims a composer that already holds the header, copies the text
 * out and disposes it. Theme changes call RefreshUi again without Setup, so redraws work only from
 * stored fields.
 */
#include "ui/vornchat/TimelineReplies.h"

#include "definitions/configs/TimelineConfigs.h"
#include "framework/logging/TKLog.h"
#include "logic/timeline/ItemTimeline.h"
#include "logic/timeline/ReplyItems.h"
#include "platform/assets/AssetReference.h"
#include "platform/scene/SceneManager.h"
#include "logic/chat/ChatSessionBase.h"
#include "ui/vornchat/TimelineReplyComposer.h"

namespace Brevant::UI::VornChat::Timeline::Reply {

namespace BLT = BusinessLogic::VornChat::Timeline;
using BLT::UITimelineReplyComposer;

// Overrides call this before RefreshUi, because PrepareComposer reads the fields set here. Only
// addresses are kept, so the post and the config must outlive the view's use of them. The height
// callback is ignored at this level; the picture views store it themselves.
void UITimelineReply::Setup(const ItemTimeline& post, ItemReply& reply, std::function<void()>) {
    timeline = &post;
    replyConfig = reply.ReplyConfig();
    replyId = reply.ItemId();
}

UITimelineReplyComposer* UITimelineReply::PrepareComposer() const {
    // Null here means that Construct has not supplied the services, and callers then leave the
    // view as it was. A missing reply config is different: the composer is returned, but with an
    // empty header.
    if (!itemUpdater || !player) return nullptr;
    // The messenger's screen holds the name colours; a view spawned from a pool finds them above it.
    auto* setting = GetComponentInParent<Theme::UIVornChatThemeTimelineReplySetting>(true);
    UITimelineReplyComposer::Factory factory(*itemUpdater, *player, setting);
    UITimelineReplyComposer* composer = factory.Create();
    composer->Compose(timeline ? timeline->Config() : nullptr, replyConfig);
    return composer;
}

namespace {
void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}
}  // namespace

// ---- plain text ----

void UITimelineTextReply::Setup(const ItemTimeline& post, ItemReply& item, std::function<void()> onHeightChanged) {
    UITimelineReply::Setup(post, item, std::move(onHeightChanged));
    // The item itself is kept, not just its config, since a redraw has to read the saved choice
    // again. It must be set before RefreshUi, which does nothing on null.
    reply = &item;
    RefreshUi();
}

void UITimelineTextReply::RefreshUi() {
    if (!reply) return;
    // A view into the config's own strings, so nothing is copied until Append; the config must
    // stay unchanged until then.
    std::string_view body;
    // Separates two outcomes: an unsupported kind leaves the shown text untouched, while a known
    // kind without a usable body still draws its header.
    bool known = true;
    if (auto* textReply = dynamic_cast<BLT::Reply::ItemReplyText*>(reply)) {
        if (const Config::ReplyTextConfig* config = textReply->Config()) body = config->Comment.Text;
    } else if (auto* choice = dynamic_cast<BLT::Reply::ItemReplyChoice*>(reply)) {
        const Config::ReplyChoiceConfig* config = choice->Config();
        const std::int32_t made = choice->ChoiceMade();
        // Compared as signed numbers, so that -1 is rejected and not turned into a huge index.
        // With three options, 0 to 2 select a text, while -1 and 3 go to the warning.
        if (config && made >= 0 && made < static_cast<std::int32_t>(config->Options.size())) {
            body = config->Options[static_cast<std::size_t>(made)];
        } else {
            TK::TKLog::LogWarning("[UITimeLineTextReply]回复{0}的选择{1}不在选项之中，只显示标题", reply->ItemId(), made);
        }
    } else {
        known = false;
        TK::TKLog::LogError("[UITimeLineTextReply]不支持类型为{0}的回复,id={1}", reply->GetType().Name(), reply->ItemId());
    }
    if (!known) return;
    UITimelineReplyComposer* composer = PrepareComposer();
    if (!composer) return;
    // The header is already in the buffer from PrepareComposer, so the body lands behind it.
    composer->Append(body);
    // Copy out before Dispose, which gives the buffer back. Filling the member string lets its
    // capacity serve the next redraw.
    composer->ToString(text);
    composer->Dispose();
    SetText(txtContent, text);
}

// ---- text with a clue ----

void UITimelineTextClueReply::Setup(const ItemTimeline& post, ItemReply& item, std::function<void()> onHeightChanged) {
    UITimelineReply::Setup(post, item, std::move(onHeightChanged));
    RefreshUi();
}

void UITimelineTextClueReply::RefreshUi() {
    // A dynamic_cast of a null pointer yields null, so a missing config and one of another kind
    // leave by the same return below.
    const auto* config = dynamic_cast<const Config::ReplyTextConfig*>(replyConfig);
    Clue::UITextClue* widget = textClue.Get();
    if (!config || !widget) return;
    UITimelineReplyComposer* composer = PrepareComposer();
    if (!composer) return;
    // Measured while the buffer holds the header alone, colour tags included. With a header of
    // length 40, a clue range starting at 5 in the comment belongs at 45 in the joined text.
    offsetIndex = static_cast<int>(composer->Length());
    composer->ToString(header);
    composer->Dispose();
    widget->Setup(&config->Comment, header, offsetIndex);
}

// ---- pictures ----

void UITimelineImageReply::Setup(const ItemTimeline& post, ItemReply& item, std::function<void()> onHeightChanged) {
    UITimelineReply::Setup(post, item, {});
    // Stored before loading starts, so that even a callback made at once finds it.
    actOnHeightChanged = std::move(onHeightChanged);
    const auto* config = dynamic_cast<const Config::ReplyImageConfig*>(replyConfig);
    if (auto* image = addressableImage.Get(); image && config && !config->Pic.ImageRef.empty()) {
        // The Ref lets a late load find that the view is gone, where a captured `this` would
        // dangle. A picture served from the cache does not report a height change; a freshly
        // loaded one does.
        image->LoadAsync(Engine::AssetReference(config->Pic.ImageRef), false,
                         [self = Engine::Ref<UITimelineImageReply>(this)](bool fromCache) {
                             UITimelineImageReply* view = self.Get();
                             if (view && !fromCache && view->actOnHeightChanged) view->actOnHeightChanged();
                         });
    }
    RefreshUi();
}

// Redraws only the header; a theme change does not load the picture again.
void UITimelineImageReply::RefreshUi() {
    UITimelineReplyComposer* composer = PrepareComposer();
    if (!composer) return;
    SetText(txtPrefix, composer->ToString());
    composer->Dispose();
}

// Setup is the only place that loads the picture, so a view disabled here needs a new Setup to
// show one.
void UITimelineImageReply::OnDisable() {
    if (auto* image = addressableImage.Get()) image->Unload();
    UITimelineReply::OnDisable();
}

void UITimelineImageClueReply::Setup(const ItemTimeline& post, ItemReply& item, std::function<void()> onHeightChanged) {
    UITimelineReply::Setup(post, item, {});
    actOnHeightChanged = std::move(onHeightChanged);
    const auto* config = dynamic_cast<const Config::ReplyImageConfig*>(replyConfig);
    if (Clue::UIImageClue* clue = imgClue.Get(); clue && config) {
        // The widget is given a pointer into the config, not a copy, so the config has to outlive
        // its use. The callback's first flag is ignored; only the cache flag decides whether the
        // height is reported.
        clue->Setup(&config->Pic, [self = Engine::Ref<UITimelineImageClueReply>(this)](bool, bool fromCache) {
            UITimelineImageClueReply* view = self.Get();
            if (view && !fromCache && view->actOnHeightChanged) view->actOnHeightChanged();
        });
    }
    RefreshUi();
}

void UITimelineImageClueReply::RefreshUi() {
    UITimelineReplyComposer* composer = PrepareComposer();
    if (!composer) return;
    SetText(txtPrefix, composer->ToString());
    composer->Dispose();
}

// ---- the factory ----

const Engine::GameObject* UITimelineReplyFactory::GetPrefab(const ItemReply& reply) const {
    if (const auto* text = dynamic_cast<const BLT::Reply::ItemReplyText*>(&reply)) {
        const Config::ReplyTextConfig* config = text->Config();
        return config && config->Comment.IsClue ? pfbTimelineTextClueReply.Get() : pfbTimelineTextReply.Get();
    }
    if (const auto* image = dynamic_cast<const BLT::Reply::ItemReplyImage*>(&reply)) {
        const Config::ReplyImageConfig* config = image->Config();
        return config && config->Pic.IsClue ? pfbTimelineImageClueReply.Get() : pfbTimelineImageReply.Get();
    }
    // Choices share the plain text template because UITimelineTextReply::RefreshUi handles both
    // kinds.
    if (dynamic_cast<const BLT::Reply::ItemReplyChoice*>(&reply)) return pfbTimelineTextReply.Get();
    TK::TKLog::LogError("不支持的类型{0}", reply.GetType().Name());
    return nullptr;
}

UITimelineReply* UITimelineReplyFactory::CreateReplyUi(const ItemReply& reply, Engine::GameObject& parent) {
    const Engine::GameObject* prefab = GetPrefab(reply);
    Engine::SpawnPool* pool = replyPool.Get();
    if (!prefab) {
        // GetPrefab has already logged an unknown kind, so only the known kinds are reported here,
        // giving one error per failure.
        if (dynamic_cast<const BLT::Reply::ItemReplyText*>(&reply) || dynamic_cast<const BLT::Reply::ItemReplyImage*>(&reply) ||
            dynamic_cast<const BLT::Reply::ItemReplyChoice*>(&reply)) {
            TK::TKLog::LogError("[UITimelineReplyFactory]回复{0}没有模板", reply.ItemId());
        }
        return nullptr;
    }
    Engine::GameObject* view = pool ? pool->Spawn(*prefab, &parent) : Engine::Instantiate(*prefab, &parent);
    if (!view) return nullptr;
    view->SetName("UITimelineReply_" + std::to_string(reply.ItemId()));
    return view->GetComponent<UITimelineReply>();
}

// Undoes either way of creating a view: one the pool counts as spawned returns to it, any other is
// destroyed. The caller must drop its pointer in both cases.
void UITimelineReplyFactory::RecycleReplyUi(Engine::GameObject& view) {
    Engine::SpawnPool* pool = replyPool.Get();
    if (pool && pool->IsSpawned(view)) {
        pool->Despawn(view);
    } else {
        Engine::Destroy(view);
    }
}

}  // namespace Brevant::UI::VornChat::Timeline::Reply

namespace VTR = Brevant::UI::VornChat::Timeline::Reply;
ENGINE_REGISTER_TYPE(VTR::UITimelineReply);
// Marked on the base alone, where Construct is declared; the four views add no Construct of their
// own.
ENGINE_INJECTABLE(VTR::UITimelineReply);
ENGINE_REGISTER_TYPE(VTR::UITimelineTextReply);
ENGINE_REGISTER_TYPE(VTR::UITimelineTextClueReply);
ENGINE_REGISTER_TYPE(VTR::UITimelineImageReply);
ENGINE_REGISTER_TYPE(VTR::UITimelineImageClueReply);
ENGINE_REGISTER_TYPE(VTR::UITimelineReplyFactory);
