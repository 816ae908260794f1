/*
 * Runs the quiz course: the menu lists the lessons as cards, charges for an attempt and launches
 * the chat dialog, and the answer panel passes the chosen option back to its request. The finished
 * signal ties the rest together: cards redraw, the score is summed anew, the watcher shows the
 * result and hands out rewards, and the unlocker looks for the next lesson. Progress is read from
 * the inventory's ItemNormalQuiz entries at each use, not passed between these parts. Construct
 * has to come before OnEnable or Awake, which connect nothing without a bus.
 */
#include "ui/quiz/UIQuiz.h"

#include <algorithm>

#include "definitions/dialogs/DialogEnums.h"
#include "definitions/dialogs/ITipUi.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/helpers/IDateTime.h"
#include "framework/images/UIAddressableImage.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemListGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "logic/currency/ICurrency.h"
#include "logic/items/IConfigChecker.h"
#include "logic/quiz/ItemNormalQuiz.h"
#include "logic/signals/ShellSignals.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/Input.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/shop/UIPriceInfo.h"
#include "ui/widgets/SpawnGlue.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Quiz::UIQuizModel);
ENGINE_REGISTER_TYPE(Brevant::UI::Quiz::UIQuizMenuItem);
ENGINE_INJECTABLE(Brevant::UI::Quiz::UIQuizMenuItem);
ENGINE_REGISTER_TYPE(Brevant::UI::Quiz::UIQuizViewsHolder);
ENGINE_REGISTER_TYPE(Brevant::UI::Quiz::UIQuizGrid);
ENGINE_REGISTER_TYPE(Brevant::UI::Quiz::UIQuizScore);
ENGINE_INJECTABLE(Brevant::UI::Quiz::UIQuizScore);
ENGINE_REGISTER_TYPE(Brevant::UI::Quiz::UIQuizMenu);
ENGINE_INJECTABLE(Brevant::UI::Quiz::UIQuizMenu);
ENGINE_REGISTER_TYPE(Brevant::UI::Quiz::UIQuizChatOption);
ENGINE_REGISTER_TYPE(Brevant::UI::Quiz::UIQuizChatMultipleChoice);
ENGINE_REGISTER_TYPE(Brevant::UI::Quiz::UIQuizFinishWatcher);
ENGINE_INJECTABLE(Brevant::UI::Quiz::UIQuizFinishWatcher);
ENGINE_REGISTER_TYPE(Brevant::UI::Quiz::QuizUnlocker);
ENGINE_INJECTABLE(Brevant::UI::Quiz::QuizUnlocker);

namespace {
// Runs during static initialisation to make OnClose callable by its name; the bool is there to
// give the lambda something to initialise.
const bool kInvokables = [] {
    using namespace Brevant::UI::Quiz;
    Engine::RegisterInvokable<UIQuizMenu>("OnClose", &UIQuizMenu::OnClose);
    return true;
}();
}  // namespace

namespace Brevant::UI::Quiz {

using BusinessLogic::Quiz::ItemNormalQuiz;
using BusinessLogic::Quiz::OnNormalQuizFinishedSignal;
using BusinessLogic::Quiz::OnNormalQuizPickedSignal;
using Defined::TipUiType;

namespace {
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}
void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}
// Whole days, the time of day cut off: 23:59 and 00:01 of the next day differ by 1, which lets a
// lesson passed late in the evening open the next one after midnight.
std::int64_t DayOf(Engine::DateTime time) { return time.Ticks() / Engine::TimeSpan::TicksPerDay; }
}  // namespace

// ---- a lesson's card ----

void UIQuizMenuItem::DescribeType(Engine::TypeBuilder<UIQuizMenuItem>& t) {
    t.Field("btnEnterGame", &UIQuizMenuItem::btnEnterGame)
        .Field("btnDisabled", &UIQuizMenuItem::btnDisabled)
        .Field("imgAvatar", &UIQuizMenuItem::imgAvatar)
        .Field("avatarLoader", &UIQuizMenuItem::avatarLoader)
        .Field("txtName", &UIQuizMenuItem::txtName)
        .Field("txtIndex", &UIQuizMenuItem::txtIndex)
        .Field("uiPriceInfo", &UIQuizMenuItem::uiPriceInfo)
        .Field("spLock", &UIQuizMenuItem::spLock)
        .Field("goFinished", &UIQuizMenuItem::goFinished)
        .Field("goRewardTip", &UIQuizMenuItem::goRewardTip);
}

void UIQuizMenuItem::Construct(TK::GameBase::IItemGetter& items, MessageBox::TipUi::ITipUi& tips, const Config::QuizSet& set,
                               Engine::SignalBus& bus) {
    itemGetter = &items;
    tipUi = &tips;
    quizSet = &set;
    signalBus = &bus;
}

void UIQuizMenuItem::Awake() {
    if (Engine::Button* b = btnEnterGame.Get()) b->onClick.AddListener(this, &UIQuizMenuItem::OnClick);
    if (Engine::Button* b = btnDisabled.Get()) b->onClick.AddListener(this, &UIQuizMenuItem::OnClickDisabled);
}

// Either signal redraws the card, whichever lesson it concerns. The handlers capture a bare this,
// so OnDisable gives the connections up again.
void UIQuizMenuItem::OnEnable() {
    if (!signalBus) return;
    picked = signalBus->Connect<OnNormalQuizPickedSignal>([this](const OnNormalQuizPickedSignal&) { RefreshUi(); });
    finished = signalBus->Connect<OnNormalQuizFinishedSignal>([this](const OnNormalQuizFinishedSignal&) { RefreshUi(); });
}

void UIQuizMenuItem::OnDisable() {
    picked = {};
    finished = {};
}

// Called again when the grid gives the card another lesson; config has to be set before RefreshUi,
// which reads it and returns at null.
void UIQuizMenuItem::Setup(const Config::NormalQuizConfig* quiz, std::function<void(const Config::NormalQuizConfig*)> onSelect) {
    config = quiz;
    onSelectConfig = std::move(onSelect);
    RefreshUi();
}

// A lesson counts as owned when the inventory holds an ItemNormalQuiz for its id. Without a config
// or getter the item is null, and CardState answers Locked.
QuizCardState UIQuizMenuItem::CheckState() const {
    const auto* item = config && itemGetter ? itemGetter->GetItem<ItemNormalQuiz>(config->Id) : nullptr;
    return CardState(item != nullptr, item && item->IsFinished());
}

void UIQuizMenuItem::ShowPicture(const std::string& address) {
    Engine::Image* image = imgAvatar.Get();
    if (!image) return;
    Engine::RectTransform* rect = image->GetGameObject().GetRectTransform();
    // Remembered once, before the first width change; negative means not measured yet. A picture
    // 120 wide shrinks to 0 for an empty address and gets 120 back for the next one, where
    // measuring anew would read 0.
    if (rect && avatarWidth < 0) avatarWidth = rect->SizeDelta().x;
    if (address.empty()) {
        // No teacher: the picture takes no width, its height stays.
        if (rect) rect->SetSizeDelta({0, rect->SizeDelta().y});
        return;
    }
    if (rect) rect->SetSizeDelta({avatarWidth, rect->SizeDelta().y});
    if (TK::Addressable::UIAddressableImage* loader = avatarLoader.Get()) {
        if (Engine::AssetDatabase::Current().Contains(address)) {
            loader->LoadAsync(Engine::AssetReference(address), false);
        } else {
            TK::TKLog::LogError("[UIQuizMenuItem]课程图片[{0}]不存在", address);
        }
    }
}

void UIQuizMenuItem::RefreshUi() {
    if (!config) return;
    SetText(txtIndex, LessonIndexText(quizSet ? quizSet->GetQuizIndex(config) : 0));
    SetText(txtName, config->Name);
    const QuizCardState state = CheckState();
    const bool hasRewards = !config->Rewards.empty();
    Shop::UIPriceInfoV2* price = uiPriceInfo.Get();
    Engine::Button* enter = btnEnterGame.Get();
    // A reused card may come from a lesson in another state, so each case sets the picture, price,
    // finished mark, button and reward tip. A finished lesson hides its price because
    // OnSelectConfig no longer charges for it.
    switch (state) {
        case QuizCardState::Finished:
            ShowPicture(config->TeacherAvatar);
            if (price) price->Hide();
            SetActive(goFinished, true);
            if (enter) enter->SetInteractable(true);
            SetActive(goRewardTip, false);
            break;
        case QuizCardState::Ongoing:
            ShowPicture(config->TeacherAvatar);
            if (price) price->Setup(config->Price, true);
            SetActive(goFinished, false);
            if (enter) enter->SetInteractable(true);
            SetActive(goRewardTip, hasRewards);
            break;
        case QuizCardState::Locked:
            ShowPicture(spLock);
            if (price) price->Hide();
            SetActive(goFinished, false);
            if (enter) enter->SetInteractable(false);
            SetActive(goRewardTip, hasRewards);
            break;
    }
    // The cover is on exactly while the enter button is not interactable, so a tap on a locked
    // card reaches OnClickDisabled and gets its reason.
    if (Engine::Button* cover = btnDisabled.Get()) cover->GetGameObject().SetActive(state == QuizCardState::Locked);
}

// Ignores taps made with two or more fingers down. The state is read again instead of relying on
// the button, and a locked lesson gives the general tip without looking at the lesson before it.
void UIQuizMenuItem::OnClick() {
    if (Engine::Input::TouchCount() >= 2 || !config) return;
    if (CheckState() == QuizCardState::Locked) {
        if (tipUi) tipUi->Show(CoverTip(false, false), TipUiType::Warning);
        return;
    }
    if (onSelectConfig) onSelectConfig(config);
}

// For lesson 3 with lesson 2 passed, the tip tells the player to come back tomorrow; with lesson 2
// not passed, or for lesson 1, which has no previous one, it asks for the earlier course.
void UIQuizMenuItem::OnClickDisabled() {
    if (Engine::Input::TouchCount() >= 2 || !config || !tipUi) return;
    const Config::NormalQuizConfig* previous = quizSet ? quizSet->GetPrevQuiz(config) : nullptr;
    const auto* item = previous && itemGetter ? itemGetter->GetItem<ItemNormalQuiz>(previous->Id) : nullptr;
    tipUi->Show(CoverTip(previous != nullptr, item && item->IsFinished()), TipUiType::Warning);
}

void UIQuizViewsHolder::CollectViews() {
    if (Engine::RectTransform* r = Root()) item = r->GetGameObject().GetComponentInChildren<UIQuizMenuItem>(true);
}

// The cast is unchecked, so the grid must hand over UIQuizModel entries.
void UIQuizViewsHolder::UpdateViews(TK::OsaExtensions::OsaBaseModel& model) {
    auto& quiz = static_cast<UIQuizModel&>(model);
    if (UIQuizMenuItem* card = item.Get()) card->Setup(quiz.Config, quiz.OnSelectConfig);
}

// ---- the score ----

void UIQuizScore::DescribeType(Engine::TypeBuilder<UIQuizScore>& t) { t.Field("txtScore", &UIQuizScore::txtScore); }

void UIQuizScore::Construct(Engine::SignalBus& bus, Config::Helper::ConfigCollectionFactory& configs, TK::GameBase::IItemGetter& items) {
    signalBus = &bus;
    configFactory = &configs;
    itemGetter = &items;
}

void UIQuizScore::OnEnable() {
    if (signalBus)
        finished = signalBus->Connect<OnNormalQuizFinishedSignal>([this](const OnNormalQuizFinishedSignal&) { Calculate(); });
}

// Adds up every lesson from the start instead of adding the newest result, so a repeated lesson
// isn't counted twice. Scores of 10 and 20 with a third lesson not owned give 30.
void UIQuizScore::Calculate() {
    std::int32_t sum = 0;
    if (configFactory && itemGetter) {
        auto* all = configFactory->CreateConfigCollection<Config::NormalQuizConfig>();
        for (const Config::NormalQuizConfig* quiz : *all) {
            if (auto* item = itemGetter->GetItem<ItemNormalQuiz>(quiz->Id)) sum += item->Score();
        }
        all->Dispose();
    }
    SetText(txtScore, std::to_string(sum));
}

// ---- the menu ----

void UIQuizMenu::DescribeType(Engine::TypeBuilder<UIQuizMenu>& t) { t.Field("grid", &UIQuizMenu::grid); }

void UIQuizMenu::Construct(Defined::Interfaces::IUIDialogLauncher& launcher, BusinessLogic::Currency::ICurrencyConsumer& wallet,
                           TK::GameBase::IItemUpdater& items, const Config::QuizSet& set) {
    dialogLauncher = &launcher;
    currency = &wallet;
    itemUpdater = &items;
    quizSet = &set;
}

void UIQuizMenu::OnWillShow(const std::any& param) {
    UIApp::OnWillShow(param);
    Setup();
}

void UIQuizMenu::Setup() {
    PrepareModels();
    if (UIQuizGrid* g = grid.Get()) g->RefreshItems(models);
}

// Builds the models on the first opening and keeps them: they hold the lesson and a callback, no
// progress, so later openings hand the same list to the grid and the cards read their state
// afresh.
void UIQuizMenu::PrepareModels() {
    if (!models.empty() || !quizSet) return;
    for (const auto& ref : quizSet->AllQuiz) {
        auto model = std::make_shared<UIQuizModel>();
        model->Config = ref.Get();
        model->IsDirty = true;
        model->OnSelectConfig = [self = Engine::Ref<UIQuizMenu>(this)](const Config::NormalQuizConfig* config) {
            if (UIQuizMenu* menu = self.Get()) menu->OnSelectConfig(config);
        };
        models.push_back(std::move(model));
    }
}

// Short-circuiting decides the charge: for a passed lesson the left side is false and TryToConsume
// isn't called; for one not passed, a missing currency or a refused charge returns before the
// dialog is prepared.
void UIQuizMenu::OnSelectConfig(const Config::NormalQuizConfig* config) {
    if (!config || !dialogLauncher) return;
    const auto* item = itemUpdater ? itemUpdater->GetItem<ItemNormalQuiz>(config->Id) : nullptr;
    // Every attempt is paid until the lesson is passed; a refused charge opens nothing.
    if ((!item || !item->IsFinished()) &&
        (!currency || !currency->TryToConsume(&config->Price, std::to_string(config->Id), true))) {
        return;
    }
    std::vector<std::any> arguments;
    // Stored as const Config::NormalQuizConfig*, the type the receiver has to name exactly in its
    // any_cast.
    arguments.emplace_back(config);
    dialogLauncher->Prepare(Defined::UiDialogType("UIQuizChat")).SetArguments(std::move(arguments)).Launch();
}

// ---- the answer panel ----

void UIQuizChatOption::DescribeType(Engine::TypeBuilder<UIQuizChatOption>& t) {
    t.Field("txtActorName", &UIQuizChatOption::txtActorName)
        .Field("txtAge", &UIQuizChatOption::txtAge)
        .Field("txtRole", &UIQuizChatOption::txtRole)
        .Field("txtContent", &UIQuizChatOption::txtContent)
        .Field("btn", &UIQuizChatOption::btn);
}

void UIQuizChatOption::Awake() {
    if (Engine::Button* b = btn.Get()) b->onClick.AddListener(this, &UIQuizChatOption::OnClick);
}

// value is the number the request gave the option, kept for OnClick to hand back, not its place in
// the list. The role label is emptied, as the statement carries no role and the template's own
// text would show.
void UIQuizChatOption::Setup(int value, std::function<void(int)> selected, const std::string& statement) {
    index = value;
    onSelected = std::move(selected);
    const QuizOptionText text = SplitQuizOption(statement);
    SetText(txtActorName, text.actorName);
    SetText(txtAge, text.age);
    SetText(txtRole, std::string());
    SetText(txtContent, text.content);
}

void UIQuizChatOption::OnClick() {
    if (Engine::Input::TouchCount() >= 2) return;
    if (onSelected) onSelected(index);
}

void UIQuizChatMultipleChoice::DescribeType(Engine::TypeBuilder<UIQuizChatMultipleChoice>& t) {
    t.Field("optionSpawner", &UIQuizChatMultipleChoice::optionSpawner);
}

// Drops the previous question's options first, then keeps a copy of the request, since the tap
// comes after this call has returned. Without a spawner it logs an error and shows nothing.
void UIQuizChatMultipleChoice::Show(const BusinessLogic::DialogueTrees::MultipleChoiceWithNodeRequest& request,
                                    std::function<void()> choiceMade) {
    Clear();
    info = request;
    onChoiceMade = std::move(choiceMade);
    SpawnHelper* spawner = optionSpawner.Get();
    if (!spawner) {
        TK::TKLog::LogError("[UIQuizChatMultipleChoice]选项模板未配置");
        return;
    }
    const Engine::Ref<UIQuizChatMultipleChoice> self(this);
    for (const auto& [statement, value] : info.options) {
        UIQuizChatOption* option = spawner->Spawn<UIQuizChatOption>();
        if (!option) continue;
        option->Setup(value, [self](int chosen) {
            if (UIQuizChatMultipleChoice* panel = self.Get()) panel->OnOptionSelected(chosen);
        }, statement.text);
        shown.emplace_back(option);
    }
}

void UIQuizChatMultipleChoice::OnOptionSelected(int value) {
    // Copied first: clearing and the callbacks may bring the next question to this panel.
    std::function<void()> chosen = std::move(onChoiceMade);
    std::function<void(int)> select = info.SelectOption;
    // A moved-from std::function has no defined content, so it is emptied by hand. With info
    // cleared as well, a second tap finds both callbacks empty and does nothing.
    onChoiceMade = nullptr;
    info = {};
    Clear();
    if (chosen) chosen();
    if (select) select(value);
}

void UIQuizChatMultipleChoice::Clear() {
    shown.clear();
    if (SpawnHelper* spawner = optionSpawner.Get()) spawner->Clear();
}

// Leaves out options whose object is gone, so the result may be shorter than shown.
std::vector<UIQuizChatOption*> UIQuizChatMultipleChoice::Options() const {
    std::vector<UIQuizChatOption*> out;
    for (const auto& ref : shown)
        if (UIQuizChatOption* option = ref.Get()) out.push_back(option);
    return out;
}

// ---- the finish watcher ----

void UIQuizFinishWatcher::Construct(Engine::SignalBus& bus, TK::GameBase::IItemUpdater& items, MessageBox::TipUi::ITipUi& tips,
                                    BusinessLogic::Item::IConfigChecker& checker, Defined::Interfaces::IUIDialogLauncher& launcher) {
    signalBus = &bus;
    itemUpdater = &items;
    tipUi = &tips;
    configChecker = &checker;
    dialogLauncher = &launcher;
}

void UIQuizFinishWatcher::OnEnable() {
    if (!signalBus) return;
    finished = signalBus->Connect<OnNormalQuizFinishedSignal>(
        [this](const OnNormalQuizFinishedSignal& s) { OnQuizFinished(s.Quiz, s.Succ); });
}

// The score tip shows after a failed attempt as well; rewards need succ. A lesson without a reward
// list, or a reward without a record, is passed over.
void UIQuizFinishWatcher::OnQuizFinished(ItemNormalQuiz* quiz, bool succ) {
    if (!quiz) return;
    if (tipUi) tipUi->Show(FinishTipText(quiz->Score()), TipUiType::Normal);
    if (!succ || !itemUpdater) return;
    const std::vector<Defined::CountingItem>* rewards = quiz->Rewards();
    if (!rewards) return;
    for (const Defined::CountingItem& reward : *rewards) {
        const TK::GameBase::BaseConfig* item = reward.Item.Get();
        if (!item) continue;
        itemUpdater->AddItem(item->Id, reward.Num);
        // An anonymous chat gets its own unlock dialog on top of being added; the record travels
        // as const BaseConfig*, the type the receiver must ask for.
        if (configChecker && configChecker->IsItemAnonymousChat(item->Id) && dialogLauncher) {
            std::vector<std::any> arguments;
            arguments.emplace_back(item);
            dialogLauncher->Prepare(Defined::UiDialogType("UIUnlockAnonymousChat")).SetArguments(std::move(arguments)).Launch();
        }
    }
}

// ---- the unlocker ----

void QuizUnlocker::Construct(const Config::QuizSet& set, Engine::SignalBus& bus, TK::GameBase::IItemUpdater& items,
                             TK::GameBase::IItemListGetter& lists, TK::Date::IDateTime& clock) {
    quizSet = &set;
    signalBus = &bus;
    itemUpdater = &items;
    itemLists = &lists;
    dateTime = &clock;
}

// Two events can open a lesson: passing one, which lets lesson 2 follow lesson 1 at once, and a
// new day, which lets a later lesson follow one passed the day before.
void QuizUnlocker::Awake() {
    if (!signalBus) return;
    finished = signalBus->Connect<OnNormalQuizFinishedSignal>([this](const OnNormalQuizFinishedSignal&) { TryUnlockNextQuiz(); });
    newDay = signalBus->Connect<BusinessLogic::Signals::OnNewDayArrivedSignal>(
        [this](const BusinessLogic::Signals::OnNewDayArrivedSignal&) { TryUnlockNextQuiz(); });
}

// NextLessonToUnlock answers none for an empty list, so the first lesson has to be opened here or
// the course would not begin. The check after it catches up on a day that changed while this
// wasn't running.
void QuizUnlocker::Start() {
    if (quizSet && itemUpdater && !quizSet->AllQuiz.empty()) {
        if (const Config::NormalQuizConfig* first = quizSet->AllQuiz.front().Get()) itemUpdater->UnlockItem(first->Id);
    }
    TryUnlockNextQuiz();
}

// In a course of 3 with lessons 1 and 2 passed yesterday, both finish days lie below today, lesson
// 2 sorts last, next is 3, and AllQuiz[2] is unlocked.
void QuizUnlocker::TryUnlockNextQuiz() {
    if (!quizSet || !itemUpdater || !itemLists || !dateTime) return;
    std::vector<ItemNormalQuiz*> owned;
    itemLists->GetItems(owned);
    std::vector<OwnedLesson> lessons;
    for (ItemNormalQuiz* quiz : owned) {
        const std::int32_t index = quizSet->GetQuizIndex(quiz->Config());
        if (index < 1) continue;  // not of the course
        // finishDay stays 0 for an unpassed lesson, whose FinishDate is not read.
        lessons.push_back(OwnedLesson{index, quiz->IsFinished(), quiz->IsFinished() ? DayOf(quiz->FinishDate()) : 0});
    }
    const std::optional<std::int32_t> next =
        NextLessonToUnlock(lessons, DayOf(dateTime->Today()), static_cast<std::int32_t>(quizSet->AllQuiz.size()));
    if (!next) return;
    // next is a 1-based place between 2 and the course length, so taking 1 off stays inside
    // AllQuiz.
    const Config::NormalQuizConfig* config = quizSet->AllQuiz[static_cast<std::size_t>(*next - 1)].Get();
    // Already open: nothing to say at every check.
    if (config && !itemUpdater->HasItem(config->Id)) itemUpdater->UnlockItem(config->Id);
}

}  // namespace Brevant::UI::Quiz
