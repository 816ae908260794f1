#pragma once

// The review of a scene dialogue: everything said so far in the tree being played, from its
// first node to the one playing now (included), in a recycling list opened scrolled to its last
// line. Spoken lines show speaker and text, thoughts and narration their text, and nodes that
// showed a contact's profile, an image file or a file item a coloured link that opens it again
// above the scene dialogue on a black curtain.
//
// The walk follows the path played: a sub-tree node is walked into where it stands; a choice
// follows the option stored for its node (the first when none, clamped to its connections), a
// forced-all menu its last connection, every other node its first. A walk that comes back to a
// node already visited (across sub-trees) stops there with a warning naming the tree.
//
// Launched by name "UIReviewDialogueTree" with the run being played (a DialogueRun; a tree alone
// is walked to its end).

#include <any>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/config/IConfigGetter.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/lists/OsaBaseListView.h"
#include "framework/lists/OsaBaseModel.h"
#include "framework/lists/OsaBaseViewsHolder.h"
#include "framework/lists/OsaListParams.h"
#include "logic/dialoguetrees/FinishedDialogueTreeRecord.h"
#include "platform/core/Ref.h"
#include "platform/dialogue/DialogueRun.h"
#include "platform/dialogue/DialogueTreeLibrary.h"
#include "platform/scene/Component.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"

namespace Brevant::UI::SceneChat {

// ---- models: one class per kind of line ----

class UIReviewNodeModel : public TK::OsaExtensions::OsaBaseModel {
    ENGINE_TYPE(UIReviewNodeModel, TK::OsaExtensions::OsaBaseModel)
public:
    const Engine::Dialogue::DialogueNode* Node() const { return node_; }
    void SetNode(const Engine::Dialogue::DialogueNode* node) {
        node_ = node;
        IsDirty = true;
    }

private:
    const Engine::Dialogue::DialogueNode* node_ = nullptr;
};

#define SCENECHAT_REVIEW_MODEL(Name)                              \
    class Name : public UIReviewNodeModel {                       \
        ENGINE_TYPE(Name, UIReviewNodeModel)                      \
    };
SCENECHAT_REVIEW_MODEL(UIReviewSayModel)
SCENECHAT_REVIEW_MODEL(UIReviewThinkModel)
SCENECHAT_REVIEW_MODEL(UIReviewAsideModel)
SCENECHAT_REVIEW_MODEL(UIReviewFileImageModel)
SCENECHAT_REVIEW_MODEL(UIReviewFileItemIntroModel)
SCENECHAT_REVIEW_MODEL(UIReviewContactIntroModel)
#undef SCENECHAT_REVIEW_MODEL

// ---- the row views ----

class UIReviewNode : public Engine::Component {
    ENGINE_TYPE(UIReviewNode, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIReviewNode>& t) { t.Field("txtContent", &UIReviewNode::txtContent); }
    static void InjectFields(Engine::FieldInjection<UIReviewNode>& f) { f.Optional(&UIReviewNode::configs); }

    Engine::Ref<Engine::Text> txtContent;
    TK::Interface::IConfigGetter* configs = nullptr;

    // Shows a node of the expected class; nothing for another.
    virtual void Setup(const Engine::Dialogue::DialogueNode& node);
};

class UIReviewNodeSay : public UIReviewNode {
    ENGINE_TYPE(UIReviewNodeSay, UIReviewNode)
public:
    static void DescribeType(Engine::TypeBuilder<UIReviewNodeSay>& t) {
        t.Field("txtContactName", &UIReviewNodeSay::txtContactName);
    }
    Engine::Ref<Engine::Text> txtContactName;
    void Setup(const Engine::Dialogue::DialogueNode& node) override;
};

class UIReviewNodeThink : public UIReviewNode {
    ENGINE_TYPE(UIReviewNodeThink, UIReviewNode)
public:
    static void DescribeType(Engine::TypeBuilder<UIReviewNodeThink>&) {}
    void Setup(const Engine::Dialogue::DialogueNode& node) override;
};

class UIReviewNodeAside : public UIReviewNode {
    ENGINE_TYPE(UIReviewNodeAside, UIReviewNode)
public:
    static void DescribeType(Engine::TypeBuilder<UIReviewNodeAside>&) {}
    void Setup(const Engine::Dialogue::DialogueNode& node) override;
};

// A link row: its text names what it opens; a tap opens it above the scene dialogue.
class UIReviewNodeLink : public UIReviewNode {
    ENGINE_TYPE(UIReviewNodeLink, UIReviewNode)
public:
    static void DescribeType(Engine::TypeBuilder<UIReviewNodeLink>& t) { t.Field("btn", &UIReviewNodeLink::btn); }
    static void InjectFields(Engine::FieldInjection<UIReviewNodeLink>& f) { f.Optional(&UIReviewNodeLink::launcher); }

    Engine::Ref<Engine::Button> btn;
    Defined::Interfaces::IUIDialogLauncher* launcher = nullptr;

    void Setup(const Engine::Dialogue::DialogueNode& node) override;
    void OnClick();

protected:
    void Awake() override;
    void OnDestroy() override;
    // The record the node shows (null for a node of another class) and its dialog.
    virtual const TK::GameBase::BaseConfig* Record(const Engine::Dialogue::DialogueNode& node) const = 0;
    virtual const char* DialogName() const = 0;
    virtual std::int32_t ShowOption() const;

private:
    const TK::GameBase::BaseConfig* record_ = nullptr;
    Engine::EventHandlerId clicked_{};
};

class UIReviewNodeContactIntro : public UIReviewNodeLink {
    ENGINE_TYPE(UIReviewNodeContactIntro, UIReviewNodeLink)
public:
    static void DescribeType(Engine::TypeBuilder<UIReviewNodeContactIntro>&) {}

protected:
    const TK::GameBase::BaseConfig* Record(const Engine::Dialogue::DialogueNode& node) const override;
    const char* DialogName() const override { return "UIContactIntro"; }
};

class UIReviewNodeFileImage : public UIReviewNodeLink {
    ENGINE_TYPE(UIReviewNodeFileImage, UIReviewNodeLink)
public:
    static void DescribeType(Engine::TypeBuilder<UIReviewNodeFileImage>&) {}

protected:
    const TK::GameBase::BaseConfig* Record(const Engine::Dialogue::DialogueNode& node) const override;
    const char* DialogName() const override { return "UIShowFileImage"; }
    std::int32_t ShowOption() const override;
};

class UIReviewNodeFileItem : public UIReviewNodeLink {
    ENGINE_TYPE(UIReviewNodeFileItem, UIReviewNodeLink)
public:
    static void DescribeType(Engine::TypeBuilder<UIReviewNodeFileItem>&) {}

protected:
    const TK::GameBase::BaseConfig* Record(const Engine::Dialogue::DialogueNode& node) const override;
    const char* DialogName() const override { return "UIFileItemIntro"; }
};

// ---- the list ----

// The holder of one kind of row: it presents exactly its model class.
class UIReviewNodeViewsHolder : public TK::OsaExtensions::OsaBaseViewsHolder {
    ENGINE_TYPE(UIReviewNodeViewsHolder, TK::OsaExtensions::OsaBaseViewsHolder)
public:
    explicit UIReviewNodeViewsHolder(const Engine::TypeInfo* presents = nullptr) : presents_(presents) {}

    void CollectViews() override;
    void UpdateViews(TK::OsaExtensions::OsaBaseModel& model) override;
    bool CanPresentModelType(const Engine::TypeInfo& modelType) const override { return &modelType == presents_; }

    Engine::Ref<UIReviewNode> ui;
    Engine::Ref<Engine::ContentSizeFitter> sizeFitter;

private:
    const Engine::TypeInfo* presents_ = nullptr;
};

class UIReviewDialogueTreeListView
    : public TK::OsaExtensions::OsaBaseListView<UIReviewNodeModel, TK::OsaExtensions::OsaBaseListParams,
                                                UIReviewNodeViewsHolder> {
    using Base = TK::OsaExtensions::OsaBaseListView<UIReviewNodeModel, TK::OsaExtensions::OsaBaseListParams,
                                                    UIReviewNodeViewsHolder>;
    ENGINE_TYPE(UIReviewDialogueTreeListView, Base)
public:
    static void DescribeType(Engine::TypeBuilder<UIReviewDialogueTreeListView>& t);

    Engine::Ref<Engine::GameObject> PfbSay;
    Engine::Ref<Engine::GameObject> PfbThink;
    Engine::Ref<Engine::GameObject> PfbAside;
    Engine::Ref<Engine::GameObject> PfbFileImage;
    Engine::Ref<Engine::GameObject> PfbFileItemIntro;
    Engine::Ref<Engine::GameObject> PfbContactIntro;

protected:
    std::unique_ptr<Engine::ViewsHolder> CreateViewsHolder(int itemIndex) override;
};

// ---- the dialog ----

class UIReviewDialogueTree : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIReviewDialogueTree, TK::GameBase::UiDialog)
public:
    using Models = std::vector<std::shared_ptr<UIReviewNodeModel>>;

    static void DescribeType(Engine::TypeBuilder<UIReviewDialogueTree>& t) {
        t.Field("listView", &UIReviewDialogueTree::listView);
    }
    static void InjectFields(Engine::FieldInjection<UIReviewDialogueTree>& f) {
        f.Optional(&UIReviewDialogueTree::record).Optional(&UIReviewDialogueTree::trees);
    }

    Engine::Ref<UIReviewDialogueTreeListView> listView;
    BusinessLogic::DialogueTrees::FinishedDialogueTreeRecord* record = nullptr;
    Engine::Dialogue::DialogueTreeLibrary* trees = nullptr;

    void OnWillShow(const std::any& param) override;
    // Rebuilds the list from the tree, up to the run's current node.
    void Show(const Engine::Dialogue::DialogueTree& tree, const Engine::Dialogue::DialogueRun* run);

    // The lines of a walk (tests; benchmarks).
    Models TraverseTree(const Engine::Dialogue::DialogueTree& tree, const Engine::Dialogue::DialogueRun* run);
    const Models& CurrentModels() const { return models; }

private:
    // False: the walk met a node twice and stops everywhere.
    bool Walk(const Engine::Dialogue::DialogueTree& tree, const Engine::Dialogue::DialogueRun* run,
              std::unordered_set<const Engine::Dialogue::DialogueNode*>& visited, Models& out);
    static std::shared_ptr<UIReviewNodeModel> TryCreateModel(const Engine::Dialogue::DialogueNode& node);
    const Engine::Dialogue::DialogueNode* GetNextNode(const Engine::Dialogue::DialogueTree& tree,
                                                      const Engine::Dialogue::DialogueNode& node) const;

    Models models;
    Engine::EventConnection refreshed_;
};

}  // namespace Brevant::UI::SceneChat
