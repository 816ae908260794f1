/*
 * Plays a lead's dialogue tree as a chat and closes the investigation once the player confirms at
 * the end. The dialog resolves the record into a detective, a lead and a tree and hands detective
 * and tree to the chat. While the tree runs, its requests arrive through the hub, and the chat
 * answers with a pooled cell that shows the content, waits for a tap in the shared click buffer
 * and then calls the request's Continue, which moves the tree on. A run that ends with success
 * reveals the finishing controls. Lead, detective and record change state in FinishInvestigation
 * alone, so closing midway leaves them as they were.
 */
#include "ui/investigation/UIInvestigationResult.h"

#include <string>

#include "definitions/configs/Clues.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/defined/Enums.h"
#include "framework/config/IConfigGetter.h"
#include "framework/images/UIAddressableImage.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/logging/TKLog.h"
#include "logic/detective/InvestigationRecord.h"
#include "logic/detective/ItemDetective.h"
#include "logic/dialoguetrees/DialogueRequestHub.h"
#include "logic/dialoguetrees/DialogueRequests.h"
#include "platform/assets/AssetReference.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/dialogue/DialogueRun.h"
#include "platform/dialogue/DialogueTree.h"
#include "platform/dialogue/DialogueTreeLibrary.h"
#include "platform/routines/Wait.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/GameObject.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "ui/investigation/DetectivePicture.h"
#include "ui/clue/HighlightText.h"
#include "ui/effects/UITypewriterEffect.h"
#include "ui/shell/PopUi.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Investigation::ClickBuffer);
ENGINE_REGISTER_TYPE(Brevant::UI::Investigation::UIInvestigationResultCell);
ENGINE_REGISTER_TYPE(Brevant::UI::Investigation::UIInvestigationResultChatSay);
ENGINE_REGISTER_TYPE(Brevant::UI::Investigation::UIInvestigationResultChatThink);
ENGINE_REGISTER_TYPE(Brevant::UI::Investigation::UIInvestigationResultChatTextClue);
ENGINE_REGISTER_TYPE(Brevant::UI::Investigation::UIInvestigationResultChatImageClue);
ENGINE_REGISTER_TYPE(Brevant::UI::Investigation::UIInvestigationResultChat);
// The chat and the dialog are injectable because they work with services. The cells get what they
// need through SetUp instead.
ENGINE_INJECTABLE(Brevant::UI::Investigation::UIInvestigationResultChat);
ENGINE_REGISTER_TYPE(Brevant::UI::Investigation::UIInvestigationResult);
ENGINE_INJECTABLE(Brevant::UI::Investigation::UIInvestigationResult);
ENGINE_REGISTER_TYPE(Brevant::UI::Investigation::UIShowImage);

namespace {
// The initialiser runs during static initialisation and registers the methods as a side effect;
// the bool merely gives it something to produce. The quoted names are the lookup keys, so renaming
// one breaks whatever refers to it by that name.
const bool kInvokables = [] {
    using namespace Brevant::UI::Investigation;
    Engine::RegisterInvokable<UIInvestigationResult>("FinishInvestigation", &UIInvestigationResult::FinishInvestigation);
    Engine::RegisterInvokable<UIInvestigationResultChatImageClue>("OnClickImage", &UIInvestigationResultChatImageClue::OnClickImage);
    return true;
}();

// The text's characters (UTF-8 code points), each as its bytes.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    // Splits on whole characters, because typing out single bytes would show broken UTF-8 between
    // two steps.
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: in "a你" (61 E4 BD A0), 61 is below 0x80 and gives 1, and
        // E4 shifted right by 4 is 0xE and gives 3, so there are two entries. A stray or invalid
        // byte counts as 1, which keeps the loop moving. A character cut off at the end is
        // shortened by substr.
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}
}  // namespace

namespace Brevant::UI::Investigation {

using BusinessLogic::Detective::InvestigationRecord;
using BusinessLogic::Detective::ItemDetective;
using BusinessLogic::Detective::ItemLead;
using Defined::InvestigationRecordState;

// ---- cells ----

void UIInvestigationResultCell::DescribeType(Engine::TypeBuilder<UIInvestigationResultCell>& t) {
    // The quoted names tie authored data to the members, so a renamed member has to keep its name
    // here.
    t.Field("imgDetectiveAvatar", &UIInvestigationResultCell::imgDetectiveAvatar)
        .Field("txtDetectiveName", &UIInvestigationResultCell::txtDetectiveName);
}

// Has to run before a cell's Show, whose routine reads the click buffer and later calls the
// continuation. With a null detective, avatar and name stay as they are.
void UIInvestigationResultCell::SetUp(const Config::DetectiveConfig* detective, Engine::Ref<ClickBuffer> buffer,
                                      std::function<void()> onContinue) {
    clickBuffer = buffer;
    continue_ = std::move(onContinue);
    if (detective) LoadDetectivePicture(imgDetectiveAvatar.Get(), *detective, detective->InvestigationResultPortrait, pictureFailed_);
    if (Engine::Text* name = txtDetectiveName.Get(); name && detective) name->SetText(detective->Name);
}

bool UIInvestigationResultCell::TakeClick() {
    ClickBuffer* buffer = clickBuffer.Get();
    // Without a buffer this is false each time, so the cell keeps waiting and the tree does not
    // move on.
    return buffer && buffer->TryToGetClick();
}

// The last stage of every cell kind: waits for a tap, then lets the tree go on. The cell is
// resolved again after each wait because it may have been destroyed in between, in which case the
// routine ends without continuing.
Engine::Routine UIInvestigationResultCell::AwaitAdvance(Engine::Ref<UIInvestigationResultCell> self) {
    if (UIInvestigationResultCell* cell = self.Get()) cell->waiting_ = true;
    while (true) {
        UIInvestigationResultCell* cell = self.Get();
        if (!cell) co_return;
        // Tested before the first wait, so a tap that is already buffered counts at once.
        if (cell->TakeClick()) break;
        co_await Engine::Wait::NextFrame();
    }
    // The tree moves on a frame after the tap, so a following cell, which tests the buffer as soon
    // as it starts, does so in a later frame.
    co_await Engine::Wait::NextFrame();
    UIInvestigationResultCell* cell = self.Get();
    if (!cell) co_return;
    cell->waiting_ = false;
    // Taken first: the tree may spawn the next cell inside the call.
    std::function<void()> next = std::move(cell->continue_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. That way
    // the continuation can run once at most.
    cell->continue_ = {};
    if (next) next();
}

// Stops the waiting but keeps continue_; Despawned is what drops it.
void UIInvestigationResultCell::OnDisable() {
    handle_.Stop();
    waiting_ = false;
}

void UIInvestigationResultCell::Despawned() {
    handle_.Stop();
    // Dropped without being called: removing a cell must not advance the tree.
    continue_ = {};
    waiting_ = false;
    if (auto* avatar = imgDetectiveAvatar.Get()) avatar->Unload();
}

void UIInvestigationResultChatSay::DescribeType(Engine::TypeBuilder<UIInvestigationResultChatSay>& t) {
    t.Field("txtContent", &UIInvestigationResultChatSay::txtContent).Field("uiTypewriterEffect", &UIInvestigationResultChatSay::uiTypewriterEffect);
}

// False without a typewriter effect, in which case Play goes straight on to waiting for the tap.
bool UIInvestigationResultChatSay::Typing() const {
    const Effect::UITypewriterEffect* typewriter = uiTypewriterEffect.Get();
    return typewriter && typewriter->IsPlaying();
}

void UIInvestigationResultChatSay::Show(const std::string& text) {
    if (Engine::Text* content = txtContent.Get()) content->SetText(text);
    // Ends the routine of an earlier Show, as two of them would compete for the same taps.
    handle_.Stop();
    handle_ = StartRoutine(Play(Engine::Ref<UIInvestigationResultChatSay>(this)));
}

// Two stages: the typewriter effect runs until it ends or is cut short by a tap, then AwaitAdvance
// takes over.
Engine::Routine UIInvestigationResultChatSay::Play(Engine::Ref<UIInvestigationResultChatSay> self) {
    if (UIInvestigationResultChatSay* cell = self.Get()) {
        if (Effect::UITypewriterEffect* typewriter = cell->uiTypewriterEffect.Get()) typewriter->Play(nullptr);
    }
    while (true) {
        UIInvestigationResultChatSay* cell = self.Get();
        if (!cell || !cell->Typing()) break;
        // A tap while typing shows the whole line; the advance needs a tap of its own.
        if (cell->TakeClick()) {
            // Needs no null check, since Typing() was true just above and that requires the
            // effect.
            cell->uiTypewriterEffect.Get()->Stop();
            break;
        }
        co_await Engine::Wait::NextFrame();
    }
    // If the cell is gone, the reference is empty and AwaitAdvance returns without continuing.
    co_await AwaitAdvance(Engine::Ref<UIInvestigationResultCell>(self.Get()));
}

// The full-width brackets become part of the text itself, so "嗯" is handed to Show as "（嗯）".
std::string UIInvestigationResultChatThink::Thought(const std::string& statement) { return "（" + statement + "）"; }

void UIInvestigationResultChatTextClue::DescribeType(Engine::TypeBuilder<UIInvestigationResultChatTextClue>& t) {
    t.Field("highlightText", &UIInvestigationResultChatTextClue::highlightText)
        .Field("txtPlaceHolder", &UIInvestigationResultChatTextClue::txtPlaceHolder)
        .Field("characterDelay", &UIInvestigationResultChatTextClue::characterDelay)
        .Field("highlightAmount", &UIInvestigationResultChatTextClue::highlightAmount);
}

// What has been typed so far, not the full clue.
std::string UIInvestigationResultChatTextClue::Shown() const {
    const Clue::HighlightText* text = highlightText.Get();
    return text ? text->Text() : std::string();
}

// The placeholder gets the whole text at once, while the highlighted text starts empty and grows
// in Type.
void UIInvestigationResultChatTextClue::Show(const Config::TextClue& clue) {
    if (Engine::Text* holder = txtPlaceHolder.Get()) holder->SetText(clue.Text);
    if (Clue::HighlightText* text = highlightText.Get()) {
        text->SetText("");
        // A cell from the pool may still hold the ranges of an earlier clue, and the new ones
        // would be added to them.
        text->ClearHighlightRangeList();
        // The ranges refer to the complete clue and are set before its first character is typed.
        for (const auto& index : clue.Indices) text->AddHighlightRange(index.Start, index.Length);
        text->SetHighlightAmount(highlightAmount);
    }
    handle_.Stop();
    // The characters are split here and passed by value, so the routine does not depend on the
    // clue reference staying valid.
    handle_ = StartRoutine(Type(Engine::Ref<UIInvestigationResultChatTextClue>(this), Characters(clue.Text)));
}

// Types by elapsed time and not by frame count, so the pace holds at different frame rates. An
// empty clue skips the loop and waits for the tap at once.
Engine::Routine UIInvestigationResultChatTextClue::Type(Engine::Ref<UIInvestigationResultChatTextClue> self, std::vector<std::string> characters) {
    std::string typed;
    std::size_t next = 0;
    double waited = 0;
    while (next < characters.size()) {
        UIInvestigationResultChatTextClue* cell = self.Get();
        if (!cell) co_return;
        // May be null: the typing then runs its course unseen, and the cell still waits for its
        // tap.
        Clue::HighlightText* text = cell->highlightText.Get();
        // A tap while typing shows the whole clue at once.
        if (cell->TakeClick()) {
            for (; next < characters.size(); ++next) typed += characters[next];
            if (text) text->SetText(typed);
            // Puts a frame between the tap that completed the text and the wait for the one that
            // advances.
            co_await Engine::Wait::NextFrame();
            break;
        }
        waited += Engine::Time::Current().DeltaTime();
        bool grew = false;
        // A negative delay counts as 0.
        const double delay = cell->characterDelay > 0 ? cell->characterDelay : 0;
        // With a delay of 0.05 and a frame of 0.12 seconds, two characters are added and about
        // 0.02 carries over to the next frame. A delay of 0 adds one character a frame, through
        // the break below; without it the whole text would appear at once.
        while (next < characters.size() && (delay == 0 || waited >= delay)) {
            typed += characters[next++];
            waited -= delay;
            grew = true;
            if (delay == 0) break;
        }
        // The text is set once after the inner loop, and not at all in a frame that added nothing.
        if (grew && text) text->SetText(typed);
        co_await Engine::Wait::NextFrame();
    }
    co_await AwaitAdvance(Engine::Ref<UIInvestigationResultCell>(self.Get()));
}

void UIInvestigationResultChatImageClue::DescribeType(Engine::TypeBuilder<UIInvestigationResultChatImageClue>& t) {
    t.Field("imgClue", &UIInvestigationResultChatImageClue::imgClue).Field("uiShowImage", &UIInvestigationResultChatImageClue::uiShowImage);
}

void UIInvestigationResultChatImageClue::Show(const Config::ImageClue& clue) {
    // Kept for OnClickImage, which opens the same picture in the viewer.
    arContent_ = clue.ImageRef;
    if (auto* image = imgClue.Get()) image->LoadAsync(Engine::AssetReference(arContent_), false);
    handle_.Stop();
    // A picture has nothing to type, so the wait for the tap starts right away, without waiting
    // for the load.
    handle_ = StartRoutine(AwaitAdvance(Engine::Ref<UIInvestigationResultCell>(this)));
}

void UIInvestigationResultChatImageClue::OnClickImage() {
    // The viewer's OnWillShow casts the parameter to exactly this type, so both sides have to
    // change together.
    if (MessageBox::PopUi* pop = uiShowImage.Get(); pop && !arContent_.empty()) pop->Show(std::any(Engine::AssetReference(arContent_)));
}

void UIInvestigationResultChatImageClue::Despawned() {
    if (auto* image = imgClue.Get()) image->Unload();
    // Once cleared, a tap on the despawned cell opens nothing.
    arContent_.clear();
    UIInvestigationResultCell::Despawned();
}

// ---- the chat ----

void UIInvestigationResultChat::DescribeType(Engine::TypeBuilder<UIInvestigationResultChat>& t) {
    using C = UIInvestigationResultChat;
    t.Field("pfbSay", &C::pfbSay)
        .Field("pfbThink", &C::pfbThink)
        .Field("pfbTextClue", &C::pfbTextClue)
        .Field("pfbImageClue", &C::pfbImageClue)
        .Field("trsDialogueRoot", &C::trsDialogueRoot)
        .Field("scrollRect", &C::scrollRect)
        .Field("pool", &C::pool)
        .Field("goPointsShowOnFinish", &C::goPointsShowOnFinish)
        .Field("goCloseBtn", &C::goCloseBtn)
        .Field("clickBuffer", &C::clickBuffer)
        .Field("OnDetectiveMessageArrived", &C::OnDetectiveMessageArrived)
        .Field("OnThinkMessageArrived", &C::OnThinkMessageArrived)
        .Field("OnImageMessageArrived", &C::OnImageMessageArrived);
}

// Covers a chat that subscribed in Awake and was not disabled before its destruction. After
// OnDisable the list is already empty and this does nothing.
UIInvestigationResultChat::~UIInvestigationResultChat() { Unsubscribe(); }

// The dialog asks this before it starts a report. Without a template Spawn returns null, the
// request's Continue is not called and the tree would stop there for good, so a gap has to be
// found beforehand.
bool UIInvestigationResultChat::CheckTemplates() const {
    const std::pair<const char*, const Engine::Ref<Engine::GameObject>*> templates[] = {
        {"pfbSay", &pfbSay}, {"pfbThink", &pfbThink}, {"pfbTextClue", &pfbTextClue}, {"pfbImageClue", &pfbImageClue}};
    // Stops at the first missing template, so the log names one at a time.
    for (const auto& [name, ref] : templates) {
        if (!ref->Get()) {
            TK::TKLog::LogError(this, "[UIInvestigationResultChat]the cell template {0} is missing", name);
            return false;
        }
    }
    if (!pool.Get() || !trsDialogueRoot.Get()) {
        TK::TKLog::LogError(this, "[UIInvestigationResultChat]no pool or cell root in the template");
        return false;
    }
    return true;
}

void UIInvestigationResultChat::Awake() { Subscribe(); }

void UIInvestigationResultChat::OnEnable() {
    // Never twice: the subscriptions are made again on every enabling.
    Unsubscribe();
    Subscribe();
    // Started again on each enabling, because the routine ends for good once the content has
    // overflowed.
    StartRoutine(KeepNewestInView(Engine::Ref<UIInvestigationResultChat>(this)));
}

void UIInvestigationResultChat::OnDisable() {
    // First, so that no request can add a cell while the existing ones are being cleared.
    Unsubscribe();
    Clear();
    // Closed during the report: the tree stops and nothing is finished.
    playing_ = false;
    if (auto run = std::move(run_); run && run->IsRunning()) run->Stop(false);
}

void UIInvestigationResultChat::Subscribe() {
    // Without a hub there is nothing to connect to. Existing connections mean it is already
    // subscribed; a second set would answer each request with two cells.
    if (!hub_ || !connections_.empty()) return;
    const Engine::Ref<UIInvestigationResultChat> self(this);
    // The four handlers work alike: resolve the chat, spawn the matching cell with the request's
    // Continue, fill it, then raise the arrival event. They hold a reference and not this, so a
    // late call finds null instead of a destroyed chat.
    connections_.push_back(hub_->OnSayRequest.Connect([self](const BusinessLogic::DialogueTrees::SayRequestInfo& r) {
        UIInvestigationResultChat* chat = self.Get();
        if (!chat) return;
        // Null when no report of this chat is playing. The request is then left alone, with its
        // Continue uncalled.
        if (auto* cell = chat->Spawn<UIInvestigationResultChatSay>(chat->pfbSay, r.Continue)) {
            cell->Show(r.statement.text);
            chat->OnDetectiveMessageArrived.Invoke();
        }
    }));
    connections_.push_back(hub_->OnThinkRequest.Connect([self](const BusinessLogic::DialogueTrees::ThinkRequestInfo& r) {
        UIInvestigationResultChat* chat = self.Get();
        if (!chat) return;
        if (auto* cell = chat->Spawn<UIInvestigationResultChatThink>(chat->pfbThink, r.Continue)) {
            // Shown like a spoken line, from a different template and with the brackets added.
            cell->Show(UIInvestigationResultChatThink::Thought(r.statement.text));
            chat->OnThinkMessageArrived.Invoke();
        }
    }));
    connections_.push_back(hub_->OnActionTextClueRequest.Connect([self](const BusinessLogic::DialogueTrees::ActionTextClueRequest& r) {
        UIInvestigationResultChat* chat = self.Get();
        if (!chat || !r.TextClue) return;
        if (auto* cell = chat->Spawn<UIInvestigationResultChatTextClue>(chat->pfbTextClue, r.Continue)) {
            cell->Show(*r.TextClue);
            chat->OnDetectiveMessageArrived.Invoke();
        }
    }));
    connections_.push_back(hub_->OnActionImageClueRequest.Connect([self](const BusinessLogic::DialogueTrees::ActionImageClueRequest& r) {
        UIInvestigationResultChat* chat = self.Get();
        if (!chat || !r.ImageClue) return;
        if (auto* cell = chat->Spawn<UIInvestigationResultChatImageClue>(chat->pfbImageClue, r.Continue)) {
            cell->Show(*r.ImageClue);
            chat->OnImageMessageArrived.Invoke();
        }
    }));
}

void UIInvestigationResultChat::Unsubscribe() {
    for (auto& connection : connections_) connection.Disconnect();
    // Emptying the list is also what allows Subscribe to connect again.
    connections_.clear();
}

// Takes a cell from the pool, places it under the dialogue root and prepares it. On null nothing
// was recorded in cells_, and the caller skips showing. The prefab has to carry the requested Cell
// component, or the result is null.
template <class Cell>
Cell* UIInvestigationResultChat::Spawn(const Engine::Ref<Engine::GameObject>& prefab, std::function<void()> onContinue) {
    // Only while one of our reports plays: another screen's tree is not ours to answer.
    if (!playing_) return nullptr;
    Engine::SpawnPool* spawner = pool.Get();
    Engine::Transform* root = trsDialogueRoot.Get();
    const Engine::GameObject* source = prefab.Get();
    if (!spawner || !root || !source) return nullptr;
    Engine::GameObject* copy = spawner->Spawn(*source, &root->GetGameObject());
    Cell* cell = copy ? copy->GetComponent<Cell>() : nullptr;
    if (!cell) return nullptr;
    // Flattens the depth and leaves x and y as they are.
    Engine::Vector3 local = copy->GetTransform().LocalPosition();
    local.z = 0;
    copy->GetTransform().SetLocalPosition(local);
    cell->SetUp(detective_, clickBuffer, std::move(onContinue));
    // Recorded so that Clear can reach the cell later.
    cells_.emplace_back(cell);
    ScrollToBottom();
    return cell;
}

// Resets the view, then starts the tree. The detective and the callback are stored before the
// start because the first request, and so the first Spawn, can come inside it.
void UIInvestigationResultChat::Setup(const Config::DetectiveConfig* detective, std::shared_ptr<Engine::Dialogue::DialogueTree> tree,
                                      std::function<void()> onDialogueFinished) {
    detective_ = detective;
    onDialogueFinished_ = std::move(onDialogueFinished);
    finished_ = false;
    if (Engine::GameObject* points = goPointsShowOnFinish.Get()) points->SetActive(false);
    // The player can leave while the report runs; the button is hidden again once it has finished.
    if (Engine::GameObject* close = goCloseBtn.Get()) close->SetActive(true);
    Engine::Dialogue::StartOptions options;
    Engine::Container* container = container_;
    // Passes the tree's elements through the container, so that they can receive services too.
    options.inject = [container](Engine::Dialogue::DialogueElement& e) {
        if (container) container->Inject(e);
    };
    const Engine::Ref<UIInvestigationResultChat> self(this);
    options.onFinished = [self](bool success) {
        UIInvestigationResultChat* chat = self.Get();
        if (!chat) return;
        // Cleared on success and failure alike, so that requests from other trees are ignored from
        // here on.
        chat->playing_ = false;
        if (!success) return;
        chat->finished_ = true;
        // Calls a copy, so the callback may replace the member while it runs.
        if (auto done = chat->onDialogueFinished_) done();
        if (Engine::GameObject* points = chat->goPointsShowOnFinish.Get()) points->SetActive(true);
        if (Engine::GameObject* close = chat->goCloseBtn.Get()) close->SetActive(false);
    };
    // Set before the start: the first node asks inside it.
    playing_ = true;
    run_ = Engine::Dialogue::DialogueRun::Start(std::move(tree), std::move(options));
}

void UIInvestigationResultChat::Clear() {
    for (const auto& ref : cells_) {
        // Called directly so that each cell stops its routine and drops its continuation before
        // the pool takes the objects back.
        if (UIInvestigationResultCell* cell = ref.Get()) cell->Despawned();
    }
    cells_.clear();
    if (Engine::SpawnPool* spawner = pool.Get()) spawner->DespawnAll();
}

void UIInvestigationResultChat::ScrollToBottom() {
    Engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll) return;
    // Brings the layout up to date first; otherwise the position would be worked out against the
    // content's old height.
    Engine::Canvas::ForceUpdateCanvases();
    // 0 is the bottom of the content and 1 the top.
    scroll->SetVerticalNormalizedPosition(0);
}

Engine::Routine UIInvestigationResultChat::KeepNewestInView(Engine::Ref<UIInvestigationResultChat> self) {
    // A short report stays at the top; once it overflows, the newest bubble is kept in view.
    const auto content = [](UIInvestigationResultChat* chat) -> Engine::RectTransform* {
        Engine::ScrollRect* scroll = chat->scrollRect.Get();
        return scroll ? scroll->content.Get() : nullptr;
    };
    if (UIInvestigationResultChat* chat = self.Get()) {
        // With the pivot at the top edge the content grows downwards, so a short report starts at
        // the top of the view.
        if (Engine::RectTransform* rect = content(chat)) rect->SetPivot({0, 1});
    }
    while (true) {
        UIInvestigationResultChat* chat = self.Get();
        if (!chat) co_return;
        Engine::ScrollRect* scroll = chat->scrollRect.Get();
        Engine::RectTransform* rect = content(chat);
        Engine::RectTransform* viewport = scroll ? scroll->viewport.Get() : nullptr;
        // Without a content or viewport there is nothing to compare, so the routine ends instead
        // of polling.
        if (!rect || !viewport) co_return;
        // With a viewport 600 high, a content of 400 keeps waiting and one of 600 or 620 switches
        // over. The pivot then sits at the bottom edge, so further growth goes upwards and the
        // newest cell stays in view without more polling.
        if (rect->GetRect().height >= viewport->GetRect().height) {
            rect->SetPivot({0, 0});
            chat->ScrollToBottom();
            co_return;
        }
        co_await Engine::Wait::NextFrame();
    }
}

// ---- the dialog ----

void UIInvestigationResult::DescribeType(Engine::TypeBuilder<UIInvestigationResult>& t) {
    t.Field("txtName", &UIInvestigationResult::txtName)
        .Field("uiLoading", &UIInvestigationResult::uiLoading)
        .Field("chat", &UIInvestigationResult::chat)
        .Field("goFinished", &UIInvestigationResult::goFinished)
        .Field("rectContent", &UIInvestigationResult::rectContent);
}

void UIInvestigationResult::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // The parameter has to hold exactly an InvestigationRecord*. Other content gives null and ends
    // in the error branch below.
    InvestigationRecord* const* given = std::any_cast<InvestigationRecord*>(&param);
    record_ = given ? *given : nullptr;
    // This and the next two lookups each yield null when something they need is null, so a failure
    // carries through to the checks below.
    detective_ = record_ && itemGetter_ ? itemGetter_->GetItem<ItemDetective>(record_->DetectiveId) : nullptr;
    const Config::LeadConfig* lead = record_ && configGetter_ ? configGetter_->GetConfig<Config::LeadConfig>(record_->LeadId) : nullptr;
    tree_ = lead && trees_ ? trees_->Find(lead->Dialogue.Name) : nullptr;
    UIInvestigationResultChat* report = chat.Get();
    std::string missing;
    // The order matters: the tree message reads lead, which is known to exist by then. The first
    // cause found is the one logged.
    if (!record_ || !detective_ || !detective_->Config()) missing = "no owned detective for the record";
    else if (!lead) missing = "no lead record " + std::to_string(record_->LeadId);
    else if (!tree_) missing = "the dialogue tree \"" + lead->Dialogue.Name + "\" of lead " + std::to_string(lead->Id) + " is not loaded";
    else if (!report) missing = "no chat in the template";
    // With an empty message the chat is known to exist, so it can be called here without a check
    // of its own.
    if (!missing.empty() || !report->CheckTemplates()) {
        // Nothing is shown, spent or finished.
        if (!missing.empty()) TK::TKLog::LogError(this, "[UIInvestigationResult]{0}", missing);
        // Cleared so that a later FinishInvestigation changes no state and merely hides.
        record_ = nullptr;
        detective_ = nullptr;
        HideDirectly();
        return;
    }
    if (Engine::Text* name = txtName.Get()) name->SetText(lead->Name);
    if (Engine::GameObject* finished = goFinished.Get()) finished->SetActive(false);
    if (Engine::RectTransform* content = rectContent.Get()) content->SetPivot({0, 1});
    MessageBox::PopUi* loading = uiLoading.Get();
    // The same conditions as in FinishInvestigation, so the loading step comes before a result
    // that is still to be closed. A finished record goes straight to its report.
    if (loading && detective_->IsDirty() && record_->RecordState == InvestigationRecordState::Committed) {
        const Engine::Ref<UIInvestigationResult> self(this);
        loading->Show(std::any(std::string(kLoading)), [self] {
            // Checks again when the callback comes, because record_ may have been cleared in the
            // meantime.
            if (UIInvestigationResult* dialog = self.Get(); dialog && dialog->record_) dialog->ShowResult();
        });
        return;
    }
    ShowResult();
}

void UIInvestigationResult::ShowResult() {
    UIInvestigationResultChat* report = chat.Get();
    if (!report || !detective_ || !tree_) return;
    const Engine::Ref<UIInvestigationResult> self(this);
    // Passes a copy of tree_, so the dialog keeps its own hold on the tree.
    report->Setup(detective_->Config(), tree_, [self] {
        if (UIInvestigationResult* dialog = self.Get()) dialog->OnDialogueFinished();
    });
}

// Only reveals the finishing part. The states change when the player confirms through
// FinishInvestigation.
void UIInvestigationResult::OnDialogueFinished() {
    if (Engine::GameObject* finished = goFinished.Get()) finished->SetActive(true);
}

// Takes both pointers out of the members before acting on them, so a second call finds null and
// just hides the dialog.
void UIInvestigationResult::FinishInvestigation() {
    ItemDetective* detective = detective_;
    InvestigationRecord* record = record_;
    detective_ = nullptr;
    record_ = nullptr;
    // Replaying a record that is already finished fails this test, so lead, detective and record
    // stay untouched.
    if (detective && record && detective->IsDirty() && record->RecordState == InvestigationRecordState::Committed) {
        // The lead comes from the detective and not from the record, and is read before the
        // detective is set to Idle below.
        const std::int32_t leadId = detective->InvestigationResultId();
        ItemLead* lead = itemGetter_ ? itemGetter_->GetItem<ItemLead>(leadId) : nullptr;
        if (!lead) {
            // The lead step is skipped; the detective and the record still close.
            TK::TKLog::LogWarning(this, "[UIInvestigationResult]线索未拥有，跳过完成: {0}", leadId);
        } else {
            if (!lead->CanInvestigate()) TK::TKLog::LogWarning(this, "[UIInvestigationResult]线索已经被侦查过了，不能重复被侦查: {0}", leadId);
            lead->FinishInvestigation();
        }
        detective->SetDetectiveState(Defined::DetectiveState::Idle);
        record->SetRecordState(InvestigationRecordState::Finished);
    }
    // Reached on all paths, including those where nothing was closed.
    Hide();
}

// ---- the picture viewer ----

void UIShowImage::DescribeType(Engine::TypeBuilder<UIShowImage>& t) { t.Field("addressableImage", &UIShowImage::addressableImage); }

void UIShowImage::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // Expects an AssetReference, as OnClickImage passes it. With other content no new picture is
    // loaded.
    const Engine::AssetReference* reference = std::any_cast<Engine::AssetReference>(&param);
    if (auto* image = addressableImage.Get(); image && reference) image->LoadAsync(*reference, false);
}

void UIShowImage::OnDidHide() {
    // Gives the picture up when the viewer closes, so it is not held while hidden; the next
    // showing loads its own.
    if (auto* image = addressableImage.Get()) image->Unload();
    UiDialog::OnDidHide();
}

}  // namespace Brevant::UI::Investigation
