/*
 * Builds a scrollable review of a dialogue tree, with one row per supported node on the path.
 * OnWillShow takes a run or a bare tree, Show has TraverseTree flatten the path into a list of
 * models, and the list view picks a prefab by model type and lets the row's Setup read the node.
 * Rows for contacts, images and items are links that open a dialog on the record behind them. The
 * models point at nodes of the tree, so the tree has to stay alive while they are in use.
 */
#include "ui/scenechat/UIReviewDialogueTree.h"

#include <algorithm>
#include <utility>

#include "definitions/configs/CommodityConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/content/ResolveConfigRef.h"
#include "framework/dialogs/UiManager.h"
#include "framework/logging/TKLog.h"
#include "logic/dialoguetrees/ChoiceNodes.h"
#include "logic/dialoguetrees/DialogNodes.h"
#include "logic/dialoguetrees/StoryNodes.h"
#include "platform/di/Container.h"
#include "platform/dialogue/MultipleChoiceNode.h"
#include "platform/dialogue/StatementNode.h"
#include "platform/dialogue/SubTreeNode.h"
#include "platform/scene/GameObject.h"

ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIReviewNodeModel);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIReviewSayModel);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIReviewThinkModel);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIReviewAsideModel);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIReviewFileImageModel);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIReviewFileItemIntroModel);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIReviewContactIntroModel);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIReviewNode);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIReviewNodeSay);
ENGINE_INJECTABLE(Brevant::UI::SceneChat::UIReviewNodeSay);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIReviewNodeThink);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIReviewNodeAside);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIReviewNodeLink);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIReviewNodeContactIntro);
ENGINE_INJECTABLE(Brevant::UI::SceneChat::UIReviewNodeContactIntro);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIReviewNodeFileImage);
ENGINE_INJECTABLE(Brevant::UI::SceneChat::UIReviewNodeFileImage);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIReviewNodeFileItem);
ENGINE_INJECTABLE(Brevant::UI::SceneChat::UIReviewNodeFileItem);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIReviewDialogueTreeListView);
ENGINE_INJECTABLE(Brevant::UI::SceneChat::UIReviewDialogueTreeListView);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIReviewDialogueTree);
ENGINE_INJECTABLE(Brevant::UI::SceneChat::UIReviewDialogueTree);

namespace Brevant::UI::SceneChat {

namespace DT = BusinessLogic::DialogueTrees;
using Engine::Dialogue::DialogueNode;
using Engine::Dialogue::DialogueRun;
using Engine::Dialogue::DialogueTree;

namespace {

// Tolerates a missing text, so a row template may leave one out.
void SetText(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (Engine::Text* t = text.Get()) t->SetText(std::move(value));
}

// A record named A reads 显示A档案 inside the colour tags; a null record leaves the name blank.
std::string LinkText(const TK::GameBase::BaseConfig* record) {
    return "<color=#3DCBFF>显示" + (record ? record->Name : std::string()) + "档案</color>";
}

}  // namespace

// ---- row views ----

void UIReviewNode::Setup(const DialogueNode&) {}

void UIReviewNodeSay::Setup(const DialogueNode& node) {
    const auto* line = node.As<Engine::Dialogue::StatementNode>();
    // A node of another type leaves both texts as they were.
    if (!line) return;
    SetText(txtContactName, node.ActorName());
    SetText(txtContent, line->statement.text);
}

void UIReviewNodeThink::Setup(const DialogueNode& node) {
    if (const auto* think = node.As<DT::ThinkNode>()) SetText(txtContent, think->statement.text);
}

void UIReviewNodeAside::Setup(const DialogueNode& node) {
    if (const auto* aside = node.As<DT::Aside>()) SetText(txtContent, aside->statement.text);
}

void UIReviewNodeLink::Awake() {
    if (Engine::Button* button = btn.Get()) {
        const Engine::Ref<UIReviewNodeLink> self(this);
        // The listener captures a Ref instead of this, so a click arriving after the row is
        // destroyed does nothing.
        clicked_ = button->onClick.AddListener([self] {
            if (UIReviewNodeLink* link = self.Get()) link->OnClick();
        });
    }
}

void UIReviewNodeLink::OnDestroy() {
    if (Engine::Button* button = btn.Get()) button->onClick.RemoveListener(clicked_);
}

void UIReviewNodeLink::Setup(const DialogueNode& node) {
    // Stored before the check, so that a row set up again for a node without a record forgets the
    // earlier one and OnClick no longer opens it.
    record_ = Record(node);
    if (!record_) return;
    SetText(txtContent, LinkText(record_));
}

std::int32_t UIReviewNodeLink::ShowOption() const {
    return static_cast<std::int32_t>(TK::GameBase::UiManager::ShowModalOption::BlackCurtain);
}

void UIReviewNodeLink::OnClick() {
    if (!launcher || !record_) return;
    std::vector<std::any> arguments;
    // std::any keeps the exact declared type of record_, so the dialog has to cast to that same
    // pointer type.
    arguments.emplace_back(record_);
    launcher->Prepare(Defined::UiDialogType(DialogName()))
        .SetArguments(std::move(arguments))
        .SetDisplayLevel(Defined::UiDialogDisplayLevel::AboveSceneChat)
        .SetShowOption(ShowOption())
        .Launch();
}

const TK::GameBase::BaseConfig* UIReviewNodeContactIntro::Record(const DialogueNode& node) const {
    const auto* intro = node.As<DT::ShowContactIntro>();
    // Null, for a node of another type, tells Setup that there is nothing to link to.
    return intro ? Content::ResolveConfigRef(configs, intro->ContactConfig) : nullptr;
}

const TK::GameBase::BaseConfig* UIReviewNodeFileImage::Record(const DialogueNode& node) const {
    const auto* image = node.As<DT::ShowFileImage>();
    return image ? Content::ResolveConfigRef(configs, image->ImageConfig) : nullptr;
}

std::int32_t UIReviewNodeFileImage::ShowOption() const {
    using Option = TK::GameBase::UiManager::ShowModalOption;
    return static_cast<std::int32_t>(Option::BlackCurtain | Option::HideEnabled);
}

const TK::GameBase::BaseConfig* UIReviewNodeFileItem::Record(const DialogueNode& node) const {
    const auto* item = node.As<DT::ShowFileItemIntro>();
    return item ? Content::ResolveConfigRef(configs, item->ItemConfig) : nullptr;
}

// ---- holders and list ----

void UIReviewNodeViewsHolder::CollectViews() {
    OsaBaseViewsHolder::CollectViews();
    if (Engine::RectTransform* r = Root()) {
        // Fetched by the base type, so one holder class serves every kind of row and the
        // overridden Setup does the rest.
        ui = Engine::Ref<UIReviewNode>(r->GetGameObject().GetComponent<UIReviewNode>());
        sizeFitter = Engine::Ref<Engine::ContentSizeFitter>(r->GetGameObject().GetComponent<Engine::ContentSizeFitter>());
    }
}

void UIReviewNodeViewsHolder::UpdateViews(TK::OsaExtensions::OsaBaseModel& model) {
    OsaBaseViewsHolder::UpdateViews(model);
    // The cast is unchecked: the list may only be given models derived from UIReviewNodeModel, as
    // those from TryCreateModel are.
    auto& line = static_cast<UIReviewNodeModel&>(model);
    UIReviewNode* view = ui.Get();
    if (!view || !line.Node()) return;
    if (Engine::RectTransform* r = Root()) r->GetGameObject().SetName(std::string(view->GetType().Name()) + "_" + std::to_string(ItemIndex));
    view->Setup(*line.Node());
}

void UIReviewDialogueTreeListView::DescribeType(Engine::TypeBuilder<UIReviewDialogueTreeListView>& t) {
    t.Field("PfbSay", &UIReviewDialogueTreeListView::PfbSay)
        .Field("PfbThink", &UIReviewDialogueTreeListView::PfbThink)
        .Field("PfbAside", &UIReviewDialogueTreeListView::PfbAside)
        .Field("PfbFileImage", &UIReviewDialogueTreeListView::PfbFileImage)
        .Field("PfbFileItemIntro", &UIReviewDialogueTreeListView::PfbFileItemIntro)
        .Field("PfbContactIntro", &UIReviewDialogueTreeListView::PfbContactIntro);
}

std::unique_ptr<Engine::ViewsHolder> UIReviewDialogueTreeListView::CreateViewsHolder(int itemIndex) {
    const UIReviewNodeModel* model = ModelAt(itemIndex);
    if (!model) return nullptr;
    const Engine::TypeInfo& type = model->CachedType();
    const Engine::GameObject* prefab = nullptr;
    // The prefab follows the model's type, not the node's, so a new kind of row needs a model
    // class, a branch here and one in TryCreateModel. A type without a branch or a prefab yields
    // no holder.
    if (type.IsA<UIReviewSayModel>()) prefab = PfbSay.Get();
    else if (type.IsA<UIReviewThinkModel>()) prefab = PfbThink.Get();
    else if (type.IsA<UIReviewAsideModel>()) prefab = PfbAside.Get();
    else if (type.IsA<UIReviewFileImageModel>()) prefab = PfbFileImage.Get();
    else if (type.IsA<UIReviewFileItemIntroModel>()) prefab = PfbFileItemIntro.Get();
    else if (type.IsA<UIReviewContactIntroModel>()) prefab = PfbContactIntro.Get();
    Engine::RectTransform* content = Params().content.Get();
    if (!prefab || !content) return nullptr;
    auto vh = std::make_unique<UIReviewNodeViewsHolder>(&type);
    // Set before Init, which is handed the prefab, so the pool's spawner is in place when the row
    // is built.
    vh->InstantiateDelegate = TK::OsaExtensions::SpawnFrom(Params().Pool);
    vh->Init(*prefab, *content, itemIndex, true, true);
    return vh;
}

// ---- the dialog ----

void UIReviewDialogueTree::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // The pointer form of any_cast gives null on a mismatch instead of throwing, and it matches
    // the exact type only: a raw pointer or a shared_ptr to const falls through. An empty
    // shared_ptr passes the cast but fails the second test and ends in the error branch.
    if (const auto* run = std::any_cast<std::shared_ptr<DialogueRun>>(&param); run && *run) {
        Show((*run)->Tree(), run->get());
    } else if (const auto* tree = std::any_cast<std::shared_ptr<DialogueTree>>(&param); tree && *tree) {
        // Without a run there is no current node to stop at, so the path is reviewed to its end.
        Show(**tree, nullptr);
    } else {
        TK::TKLog::LogError("[UIReviewDialogueTree]没有可回顾的对话树");
        // Emptied so that rows from an earlier showing do not remain.
        models.clear();
        if (UIReviewDialogueTreeListView* list = listView.Get(); list && list->IsInitialized()) list->RefreshItems({});
    }
}

void UIReviewDialogueTree::Show(const DialogueTree& tree, const DialogueRun* run) {
    TK::TKLog::LogInfo("[UIReviewDialogueTree]显示对话树[" + tree.Name() + "]");
    // Filled before Initialize, whose callback reads dialog->models when it runs.
    models = TraverseTree(tree, run);
    UIReviewDialogueTreeListView* list = listView.Get();
    if (!list) return;
    const Engine::Ref<UIReviewDialogueTreeListView> ref(list);
    // Connected before Initialize so that the first refresh already scrolls to the last row.
    refreshed_ = list->ItemsRefreshed.Connect([ref](int, int) {
        if (UIReviewDialogueTreeListView* l = ref.Get()) l->ScrollToLast();
    });
    const Engine::Ref<UIReviewDialogueTree> self(this);
    list->Initialize([self] {
        UIReviewDialogueTree* dialog = self.Get();
        if (UIReviewDialogueTreeListView* l = dialog ? dialog->listView.Get() : nullptr) l->RefreshItems(dialog->models);
    });
}

UIReviewDialogueTree::Models UIReviewDialogueTree::TraverseTree(const DialogueTree& tree, const DialogueRun* run) {
    Models out;
    out.reserve(64);
    // One set serves the nested walks too, so a loop that runs through a sub tree is caught as
    // well.
    std::unordered_set<const DialogueNode*> visited;
    Walk(tree, run, visited, out);
    return out;
}

// Adds the rows along one path, going down into sub trees in place. False means a node came up
// twice and ends the outer walks too; true means the path ended or the run's current node was
// reached. Take A, S, B with S a sub tree of x, y, and a run standing at S with its sub run at x:
// the rows are A and x, as y lies past the inner current node and B past the outer one.
bool UIReviewDialogueTree::Walk(const DialogueTree& tree, const DialogueRun* run,
                                std::unordered_set<const DialogueNode*>& visited, Models& out) {
    const DialogueNode* current = run ? run->CurrentNode() : nullptr;
    for (const DialogueNode* node = tree.StartNode(); node; node = GetNextNode(tree, *node)) {
        if (!visited.insert(node).second) {
            // For A to B and back to A, the walk stops at the second A and keeps the rows of A and
            // B.
            TK::TKLog::LogWarning("[UIReviewDialogueTree]对话树[{0}]的回顾回到了节点{1}，到此为止", tree.Name(), node->Id());
            return false;
        }
        if (const auto* sub = node->As<Engine::Dialogue::SubTreeNode>()) {
            std::shared_ptr<DialogueTree> subTree = trees ? trees->Find(sub->subTree) : nullptr;
            // Only the sub tree the run stands in has a live position; one passed earlier gets
            // null and is reviewed to its end.
            const DialogueRun* subRun = node == current && run ? run->SubRun() : nullptr;
            // A sub tree that is not found adds no rows, and the walk goes on behind its node.
            if (subTree && !Walk(*subTree, subRun, visited, out)) return false;
        } else if (std::shared_ptr<UIReviewNodeModel> model = TryCreateModel(*node)) {
            out.push_back(std::move(model));
        }
        // Tested after the row is added, so the current node itself is part of the review.
        if (node == current) return true;
    }
    return true;
}

std::shared_ptr<UIReviewNodeModel> UIReviewDialogueTree::TryCreateModel(const DialogueNode& node) {
    std::shared_ptr<UIReviewNodeModel> model;
    // Aside is tested before StatementNode, so a node that answers to both becomes an aside row.
    if (node.Is<DT::Aside>()) model = std::make_shared<UIReviewAsideModel>();
    else if (node.Is<Engine::Dialogue::StatementNode>()) model = std::make_shared<UIReviewSayModel>();
    else if (node.Is<DT::ThinkNode>()) model = std::make_shared<UIReviewThinkModel>();
    else if (node.Is<DT::ShowFileImage>()) model = std::make_shared<UIReviewFileImageModel>();
    else if (node.Is<DT::ShowContactIntro>()) model = std::make_shared<UIReviewContactIntroModel>();
    else if (node.Is<DT::ShowFileItemIntro>()) model = std::make_shared<UIReviewFileItemIntroModel>();
    // A node of no listed type leaves model null and simply gets no row.
    if (model) model->SetNode(&node);
    return model;
}

const DialogueNode* UIReviewDialogueTree::GetNextNode(const DialogueTree& tree, const DialogueNode& node) const {
    const int count = node.OutConnectionCount();
    // Ends the walk, and also guarantees that count - 1 is at least 0 in the lines below.
    if (count == 0) return nullptr;
    // Tested before the stored choice, so this type leaves by its last connection whatever was
    // recorded: with 4 connections, Target(3).
    if (node.Is<DT::MultipleChoiceForceAll>()) return node.Target(count - 1);
    if (node.Is<Engine::Dialogue::MultipleChoiceNode>() || node.Is<DT::MultipleChoiceWithNode>()) {
        // The stored index is looked up by tree and node id, so the tree passed in has to be the
        // one the node belongs to; Walk hands over the tree it is walking. Without a record the
        // first option is taken.
        const int stored = record ? record->LoadOptionIndex(&tree, node.Id()) : 0;
        // Clamped so that an index that does not fit the node still gives a connection: with 3 of
        // them, 5 becomes 2 and -1 becomes 0.
        return node.Target(std::clamp(stored, 0, count - 1));
    }
    return node.Target(0);
}

}  // namespace Brevant::UI::SceneChat
