#pragma once

// The report of an investigation that found a lead: the lead's dialogue tree played as bubbles
// of the detective (lines, thoughts in full-width parentheses, text clues typed out with their
// clue words highlighted, pictures), each advanced by a tap; a fresh result shows the loading
// dialog first, and confirming at its end finishes the investigation. A review plays the same
// report and changes nothing.
// Every tap lands on the dialog's one tap catcher (ClickBuffer) and is taken by one reader: the
// typing cut, the text clue's skip and the advance each take their own.
// A lead whose tree is not loaded, or a missing cell template, is one error naming it: the
// dialog closes at once and nothing is finished.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/dialogs/UiDialog.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/ui/events/EventHandlers.h"
#include "platform/ui/widgets/UIEvent.h"

namespace Engine {
class Container;
class GameObject;
class RectTransform;
class ScrollRect;
class SpawnPool;
class Text;
class Transform;
}  // namespace Engine
namespace Engine::Dialogue {
class DialogueRun;
class DialogueTree;
class DialogueTreeLibrary;
}  // namespace Engine::Dialogue
namespace TK::Addressable {
class UIAddressableImage;
}
namespace TK::GameBase {
class IItemGetter;
}
namespace TK::Interface {
class IConfigGetter;
}
namespace Brevant::Config {
class DetectiveConfig;
class TextClue;
class ImageClue;
}  // namespace Brevant::Config
namespace Brevant::BusinessLogic::DialogueTrees {
class DialogueRequestHub;
}
namespace Brevant::BusinessLogic::Detective {
class InvestigationRecord;
class ItemDetective;
}  // namespace Brevant::BusinessLogic::Detective
namespace Brevant::UI::Effect {
class UITypewriterEffect;
}
namespace Brevant::UI::Clue {
class HighlightText;
}
namespace Brevant::UI::MessageBox {
class PopUi;
}

namespace Brevant::UI::Investigation {

// The dialog's tap catcher: a tap sets it, one read takes it.
class ClickBuffer : public Engine::Component, public Engine::IPointerClickHandler {
    ENGINE_TYPE(ClickBuffer, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<ClickBuffer>&) {}
    void OnPointerClick(Engine::PointerEventData&) override { hasClick_ = true; }
    // True once per tap.
    bool TryToGetClick() {
        if (!hasClick_) return false;
        hasClick_ = false;
        return true;
    }

protected:
    void OnEnable() override { hasClick_ = false; }

private:
    bool hasClick_ = false;
};

// One bubble: what every cell shares. Its waits are routines of its own object.
class UIInvestigationResultCell : public Engine::Component {
    ENGINE_TYPE(UIInvestigationResultCell, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIInvestigationResultCell>& t);

    Engine::Ref<TK::Addressable::UIAddressableImage> imgDetectiveAvatar;
    Engine::Ref<Engine::Text> txtDetectiveName;

    void SetUp(const Config::DetectiveConfig* detective, Engine::Ref<ClickBuffer> buffer, std::function<void()> onContinue);
    // The pool takes it back.
    virtual void Despawned();
    bool Waiting() const { return waiting_; }

protected:
    void OnDisable() override;
    // Polls the buffer until a tap is taken; one frame later the tree goes on.
    static Engine::Routine AwaitAdvance(Engine::Ref<UIInvestigationResultCell> self);
    bool TakeClick();

    Engine::Ref<ClickBuffer> clickBuffer;
    std::function<void()> continue_;
    Engine::EventConnection pictureFailed_;
    bool waiting_ = false;
    Engine::RoutineHandle handle_;
};

// A line of the detective, typed out; the think cell shows a thought the same way.
class UIInvestigationResultChatSay : public UIInvestigationResultCell {
    ENGINE_TYPE(UIInvestigationResultChatSay, UIInvestigationResultCell)
public:
    static void DescribeType(Engine::TypeBuilder<UIInvestigationResultChatSay>& t);
    Engine::Ref<Engine::Text> txtContent;
    Engine::Ref<Effect::UITypewriterEffect> uiTypewriterEffect;

    void Show(const std::string& text);
    bool Typing() const;

private:
    static Engine::Routine Play(Engine::Ref<UIInvestigationResultChatSay> self);
};

class UIInvestigationResultChatThink : public UIInvestigationResultChatSay {
    ENGINE_TYPE(UIInvestigationResultChatThink, UIInvestigationResultChatSay)
public:
    static void DescribeType(Engine::TypeBuilder<UIInvestigationResultChatThink>&) {}
    // "（{0}）".
    static std::string Thought(const std::string& statement);
};

class UIInvestigationResultChatTextClue : public UIInvestigationResultCell {
    ENGINE_TYPE(UIInvestigationResultChatTextClue, UIInvestigationResultCell)
public:
    static void DescribeType(Engine::TypeBuilder<UIInvestigationResultChatTextClue>& t);
    Engine::Ref<Clue::HighlightText> highlightText;
    Engine::Ref<Engine::Text> txtPlaceHolder;
    float characterDelay = 0.05f;
    float highlightAmount = 1;

    void Show(const Config::TextClue& clue);
    // The characters shown so far.
    std::string Shown() const;

private:
    static Engine::Routine Type(Engine::Ref<UIInvestigationResultChatTextClue> self, std::vector<std::string> characters);
};

class UIInvestigationResultChatImageClue : public UIInvestigationResultCell {
    ENGINE_TYPE(UIInvestigationResultChatImageClue, UIInvestigationResultCell)
public:
    static void DescribeType(Engine::TypeBuilder<UIInvestigationResultChatImageClue>& t);
    Engine::Ref<TK::Addressable::UIAddressableImage> imgClue;
    Engine::Ref<MessageBox::PopUi> uiShowImage;

    void Show(const Config::ImageClue& clue);
    void OnClickImage();
    void Despawned() override;
    const std::string& Content() const { return arContent_; }

private:
    std::string arContent_;
};

class UIInvestigationResultChat : public Engine::Component {
    ENGINE_TYPE(UIInvestigationResultChat, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIInvestigationResultChat>& t);
    void Construct(BusinessLogic::DialogueTrees::DialogueRequestHub* hub, Engine::Container* container) {
        hub_ = hub;
        container_ = container;
    }
    ~UIInvestigationResultChat() override;

    // ---- authored ----
    Engine::Ref<Engine::GameObject> pfbSay;
    Engine::Ref<Engine::GameObject> pfbThink;
    Engine::Ref<Engine::GameObject> pfbTextClue;
    Engine::Ref<Engine::GameObject> pfbImageClue;
    Engine::Ref<Engine::Transform> trsDialogueRoot;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::SpawnPool> pool;
    Engine::Ref<Engine::GameObject> goPointsShowOnFinish;
    Engine::Ref<Engine::GameObject> goCloseBtn;
    Engine::Ref<ClickBuffer> clickBuffer;
    Engine::UIEvent<> OnDetectiveMessageArrived;
    Engine::UIEvent<> OnThinkMessageArrived;
    Engine::UIEvent<> OnImageMessageArrived;

    // Every cell template present, else one error naming the missing one.
    bool CheckTemplates() const;
    void Setup(const Config::DetectiveConfig* detective, std::shared_ptr<Engine::Dialogue::DialogueTree> tree,
               std::function<void()> onDialogueFinished);
    void Clear();
    void ScrollToBottom();
    const std::vector<Engine::Ref<UIInvestigationResultCell>>& Cells() const { return cells_; }
    bool Finished() const { return finished_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();
    template <class Cell>
    Cell* Spawn(const Engine::Ref<Engine::GameObject>& prefab, std::function<void()> onContinue);
    static Engine::Routine KeepNewestInView(Engine::Ref<UIInvestigationResultChat> self);

    BusinessLogic::DialogueTrees::DialogueRequestHub* hub_ = nullptr;
    Engine::Container* container_ = nullptr;
    const Config::DetectiveConfig* detective_ = nullptr;
    std::function<void()> onDialogueFinished_;
    std::shared_ptr<Engine::Dialogue::DialogueRun> run_;
    std::vector<Engine::EventConnection> connections_;
    std::vector<Engine::Ref<UIInvestigationResultCell>> cells_;
    bool finished_ = false;
    bool playing_ = false;
};

class UIInvestigationResult : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIInvestigationResult, TK::GameBase::UiDialog)
public:
    static constexpr const char* kLoading = "数据加载中...";
    static void DescribeType(Engine::TypeBuilder<UIInvestigationResult>& t);
    void Construct(TK::GameBase::IItemGetter* items, TK::Interface::IConfigGetter* configs, Engine::Dialogue::DialogueTreeLibrary* trees) {
        itemGetter_ = items;
        configGetter_ = configs;
        trees_ = trees;
    }

    // ---- authored ----
    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<MessageBox::PopUi> uiLoading;
    Engine::Ref<UIInvestigationResultChat> chat;
    Engine::Ref<Engine::GameObject> goFinished;
    Engine::Ref<Engine::RectTransform> rectContent;

    void OnWillShow(const std::any& param) override;
    void ShowResult();
    void OnDialogueFinished();
    void FinishInvestigation();
    BusinessLogic::Detective::InvestigationRecord* Record() const { return record_; }

private:
    TK::GameBase::IItemGetter* itemGetter_ = nullptr;
    TK::Interface::IConfigGetter* configGetter_ = nullptr;
    Engine::Dialogue::DialogueTreeLibrary* trees_ = nullptr;
    BusinessLogic::Detective::ItemDetective* detective_ = nullptr;
    BusinessLogic::Detective::InvestigationRecord* record_ = nullptr;
    std::shared_ptr<Engine::Dialogue::DialogueTree> tree_;
};

// A picture, by asset reference.
class UIShowImage : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIShowImage, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIShowImage>& t);
    Engine::Ref<TK::Addressable::UIAddressableImage> addressableImage;

    void OnWillShow(const std::any& param) override;
    void OnDidHide() override;
};

}  // namespace Brevant::UI::Investigation
