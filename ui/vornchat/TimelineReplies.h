#pragma once

// The replies under a timeline post, each a view from one of four templates (plain text, text
// with a clue, picture, picture with a clue), every one starting with its composed header and
// redrawn when the messenger's theme changes. The factory picks the template by the reply's kind
// and names the view "UITimelineReply_{id}" (a text clue reply renames itself after its clue).
//
// A saved choice whose index is outside its options (the archive is outside input) shows the
// header alone, with a warning naming the reply.

#include <functional>
#include <string>

#include "framework/images/UIAddressableImage.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/ui/text/Text.h"
#include "ui/clue/ClueWidgets.h"
#include "ui/vornchat/Theme.h"

namespace TK::GameBase {
class IItemUpdater;
}
namespace Brevant::Config {
class ReplyConfig;
}
namespace Brevant::BusinessLogic::VornChat::Chat {
class ChatEnvironment;
}
namespace Brevant::BusinessLogic::VornChat::Timeline {
class ItemTimeline;
class UITimelineReplyComposer;
namespace Reply {
class ItemReply;
}
}  // namespace Brevant::BusinessLogic::VornChat::Timeline

namespace Brevant::UI::VornChat::Timeline::Reply {

using BusinessLogic::VornChat::Timeline::ItemTimeline;
using BusinessLogic::VornChat::Timeline::Reply::ItemReply;

class UITimelineReply : public Theme::UIVornChatThemeSetting {
    ENGINE_TYPE(UITimelineReply, Theme::UIVornChatThemeSetting)
public:
    void Construct(Theme::ThemeGetter& getter, TK::GameBase::IItemUpdater& items,
                   BusinessLogic::VornChat::Chat::ChatEnvironment& environment) {
        themeGetter = &getter;
        itemUpdater = &items;
        player = &environment;
    }
    virtual void Setup(const ItemTimeline& post, ItemReply& reply, std::function<void()> onHeightChanged);
    virtual void RefreshUi() {}
    const Config::ReplyConfig* Config() const { return replyConfig; }

protected:
    void OnThemeChanged(Defined::VornChatTheme) override { RefreshUi(); }
    // Claimed and composed for this reply; the caller disposes it.
    BusinessLogic::VornChat::Timeline::UITimelineReplyComposer* PrepareComposer() const;

    const ItemTimeline* timeline = nullptr;
    const Config::ReplyConfig* replyConfig = nullptr;
    std::int32_t replyId = 0;

private:
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    BusinessLogic::VornChat::Chat::ChatEnvironment* player = nullptr;
};

class UITimelineTextReply : public UITimelineReply {
    ENGINE_TYPE(UITimelineTextReply, UITimelineReply)
public:
    static void DescribeType(Engine::TypeBuilder<UITimelineTextReply>& t) {
        t.Field("txtContent", &UITimelineTextReply::txtContent);
    }
    Engine::Ref<Engine::Text> txtContent;
    void Setup(const ItemTimeline& post, ItemReply& reply, std::function<void()> onHeightChanged) override;
    void RefreshUi() override;

private:
    ItemReply* reply = nullptr;
    std::string text;  // kept between redraws
};

// The header and the clue text in one clue widget (on the same object), its ranges moved by the
// header's length.
class UITimelineTextClueReply : public UITimelineReply {
    ENGINE_TYPE(UITimelineTextClueReply, UITimelineReply)
public:
    static void DescribeType(Engine::TypeBuilder<UITimelineTextClueReply>& t) {
        t.Field("textClue", &UITimelineTextClueReply::textClue);
    }
    Engine::Ref<Clue::UITextClue> textClue;
    void Setup(const ItemTimeline& post, ItemReply& reply, std::function<void()> onHeightChanged) override;
    void RefreshUi() override;
    int OffsetIndex() const { return offsetIndex; }

private:
    int offsetIndex = 0;
    std::string header;
};

class UITimelineImageReply : public UITimelineReply {
    ENGINE_TYPE(UITimelineImageReply, UITimelineReply)
public:
    static void DescribeType(Engine::TypeBuilder<UITimelineImageReply>& t) {
        t.Field("txtPrefix", &UITimelineImageReply::txtPrefix).Field("addressableImage", &UITimelineImageReply::addressableImage);
    }
    Engine::Ref<Engine::Text> txtPrefix;
    Engine::Ref<TK::Addressable::UIAddressableImage> addressableImage;
    void Setup(const ItemTimeline& post, ItemReply& reply, std::function<void()> onHeightChanged) override;
    void RefreshUi() override;

protected:
    void OnDisable() override;

private:
    std::function<void()> actOnHeightChanged;
};

class UITimelineImageClueReply : public UITimelineReply {
    ENGINE_TYPE(UITimelineImageClueReply, UITimelineReply)
public:
    static void DescribeType(Engine::TypeBuilder<UITimelineImageClueReply>& t) {
        t.Field("txtPrefix", &UITimelineImageClueReply::txtPrefix).Field("imgClue", &UITimelineImageClueReply::imgClue);
    }
    Engine::Ref<Engine::Text> txtPrefix;
    Engine::Ref<Clue::UIImageClue> imgClue;
    void Setup(const ItemTimeline& post, ItemReply& reply, std::function<void()> onHeightChanged) override;
    void RefreshUi() override;

private:
    std::function<void()> actOnHeightChanged;
};

class UITimelineReplyFactory : public Engine::Component {
    ENGINE_TYPE(UITimelineReplyFactory, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UITimelineReplyFactory>& t) {
        t.Field("pfbTimelineTextReply", &UITimelineReplyFactory::pfbTimelineTextReply)
            .Field("pfbTimelineTextClueReply", &UITimelineReplyFactory::pfbTimelineTextClueReply)
            .Field("pfbTimelineImageReply", &UITimelineReplyFactory::pfbTimelineImageReply)
            .Field("pfbTimelineImageClueReply", &UITimelineReplyFactory::pfbTimelineImageClueReply)
            .Field("replyPool", &UITimelineReplyFactory::replyPool);
    }
    Engine::Ref<Engine::GameObject> pfbTimelineTextReply;
    Engine::Ref<Engine::GameObject> pfbTimelineTextClueReply;
    Engine::Ref<Engine::GameObject> pfbTimelineImageReply;
    Engine::Ref<Engine::GameObject> pfbTimelineImageClueReply;
    Engine::Ref<Engine::SpawnPool> replyPool;

    // Null (with its error) for a kind without a template.
    const Engine::GameObject* GetPrefab(const ItemReply& reply) const;
    // The new view under `parent`, named "UITimelineReply_{id}"; null when none can be made.
    UITimelineReply* CreateReplyUi(const ItemReply& reply, Engine::GameObject& parent);
    void RecycleReplyUi(Engine::GameObject& view);
};

}  // namespace Brevant::UI::VornChat::Timeline::Reply
