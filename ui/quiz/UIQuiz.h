/*
 * Shows the lessons as cards, takes the player's pick and reacts when a quiz ends. UIQuizMenu
 * holds a list of shared models, each pairing a lesson's config with a callback; the grid shows
 * them through recycled views holders, and a card takes the same pair in its Setup. The menu, the
 * score, the finish watcher and the unlocker have no pointers to one another: what links the last
 * three and the cards is the signal bus. Services arrive through Construct as plain pointers that
 * are null before it, so Construct has to run before any method that uses them.
 */
#pragma once

// The quiz app: a grid of the course's lessons in order, each card with its number, teacher,
// price, reward hint and state (locked, open, passed); an open lesson is paid for every attempt
// until it is passed, then replayed for free; a score of all passed lessons. The answer panel of
// the quiz scene dialogue shows one card per answer ("name|age|answer"). In the game scene: the
// finish watcher tips every finished attempt with its score and pays a pass's rewards; the
// unlocker opens the first lesson at start, the second once the first is passed, each later one
// on a day after the lesson before it was passed.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/InvestigationConfigs.h"
#include "framework/lists/OsaBaseGridAdapter.h"
#include "framework/lists/OsaBaseModel.h"
#include "framework/lists/OsaBaseViewsHolder.h"
#include "framework/lists/OsaListParams.h"
#include "logic/dialoguetrees/DialogueRequests.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalConnection.h"
#include "platform/scene/Component.h"
#include "ui/scenechat/UISceneChatLines.h"
#include "ui/shell/UIApp.h"
#include "ui/quiz/QuizRules.h"

namespace Engine {
class Button;
class Image;
class SignalBus;
class Text;
}  // namespace Engine
namespace TK::GameBase {
class IItemGetter;
class IItemUpdater;
class IItemListGetter;
}  // namespace TK::GameBase
namespace TK::Date {
class IDateTime;
}
namespace TK::Addressable {
class UIAddressableImage;
}
namespace Brevant::Config::Helper {
class ConfigCollectionFactory;
}
namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
}
namespace Brevant::BusinessLogic::Currency {
class ICurrencyConsumer;
}
namespace Brevant::BusinessLogic::Item {
class IConfigChecker;
}
namespace Brevant::BusinessLogic::Quiz {
class ItemNormalQuiz;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}
namespace Brevant::UI::Shop {
class UIPriceInfoV2;
}
namespace Brevant::UI {
class SpawnHelper;
}

namespace Brevant::UI::Quiz {

// ---- the menu ----

struct UIQuizModel : TK::OsaExtensions::OsaBaseModel {
    ENGINE_TYPE(UIQuizModel, TK::OsaExtensions::OsaBaseModel)
    std::function<void(const Brevant::Config::NormalQuizConfig*)> OnSelectConfig;
    // Points at a record owned elsewhere and is null until the model is filled, so a model is of
    // use to a card only after both fields are set.
    const Brevant::Config::NormalQuizConfig* Config = nullptr;
};

// One lesson card. It is bound to a lesson by Setup and not at construction, because a recycled
// cell shows different lessons over its life.
class UIQuizMenuItem : public Engine::Component {
    ENGINE_TYPE(UIQuizMenuItem, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIQuizMenuItem>& t);
    void Construct(TK::GameBase::IItemGetter& items, MessageBox::TipUi::ITipUi& tips, const Config::QuizSet& quizSet,
                   Engine::SignalBus& bus);

    Engine::Ref<Engine::Button> btnEnterGame, btnDisabled;
    Engine::Ref<Engine::Image> imgAvatar;
    Engine::Ref<TK::Addressable::UIAddressableImage> avatarLoader;
    Engine::Ref<Engine::Text> txtName, txtIndex;
    Engine::Ref<Shop::UIPriceInfoV2> uiPriceInfo;
    std::string spLock;  // the lock picture
    Engine::Ref<Engine::GameObject> goFinished, goRewardTip;

    // Takes the config and the callback together, the same two things a UIQuizModel carries, so
    // the card can report a pick without knowing the menu.
    void Setup(const Config::NormalQuizConfig* config, std::function<void(const Config::NormalQuizConfig*)> onSelect);
    void RefreshUi();
    // The card has no field for its state, so the answer is worked out when asked and cannot lag
    // behind a lesson that was passed meanwhile.
    QuizCardState CheckState() const;
    void OnClick();
    void OnClickDisabled();
    // Null until Setup has given the card a lesson.
    const Config::NormalQuizConfig* QuizConfig() const { return config; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowPicture(const std::string& address);

    TK::GameBase::IItemGetter* itemGetter = nullptr;
    MessageBox::TipUi::ITipUi* tipUi = nullptr;
    const Config::QuizSet* quizSet = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    const Config::NormalQuizConfig* config = nullptr;
    std::function<void(const Config::NormalQuizConfig*)> onSelectConfig;
    // Kept as members because a subscription lives through its connection object; a connection
    // that is not stored would have no one to end it.
    Engine::SignalConnection picked, finished;
    // Starts at -1, which no real width can be, so the starting value is never confused with one.
    float avatarWidth = -1;
};

class UIQuizViewsHolder : public TK::OsaExtensions::OsaBaseCellViewsHolder {
    ENGINE_TYPE(UIQuizViewsHolder, TK::OsaExtensions::OsaBaseCellViewsHolder)
public:
    void CollectViews() override;
    void UpdateViews(TK::OsaExtensions::OsaBaseModel& model) override;
    // Deliberately does nothing: a cell on its way out keeps its content, and the next UpdateViews
    // binds it to another model.
    void OnBeforeRecycledOrDisabled() override {}

    Engine::Ref<UIQuizMenuItem> item;
};

// Adds no behaviour to the template. It gives this one instantiation a name, so that it can be
// registered as a component type and held by the menu in a Ref.
class UIQuizGrid
    : public TK::OsaExtensions::OsaBaseGridAdapter<UIQuizModel, TK::OsaExtensions::OsaBaseGridParams, UIQuizViewsHolder> {
    ENGINE_TYPE(UIQuizGrid, TK::OsaExtensions::OsaBaseGridAdapter<UIQuizModel, TK::OsaExtensions::OsaBaseGridParams, UIQuizViewsHolder>)
};

// The score text. Calculate is public and takes no argument, so the total is built afresh from the
// configs and items rather than added to.
class UIQuizScore : public Engine::Component {
    ENGINE_TYPE(UIQuizScore, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIQuizScore>& t);
    void Construct(Engine::SignalBus& bus, Config::Helper::ConfigCollectionFactory& configs, TK::GameBase::IItemGetter& items);

    Engine::Ref<Engine::Text> txtScore;

    void Calculate();

protected:
    // Fills the text once at start, without waiting for a quiz to finish.
    void Start() override { Calculate(); }
    void OnEnable() override;
    // Assigning an empty connection drops the old one, so a hidden score does no work when a quiz
    // finishes.
    void OnDisable() override { finished = {}; }

private:
    Engine::SignalBus* signalBus = nullptr;
    Config::Helper::ConfigCollectionFactory* configFactory = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    Engine::SignalConnection finished;
};

class UIQuizMenu : public App::UIApp {
    ENGINE_TYPE(UIQuizMenu, App::UIApp)
public:
    static void DescribeType(Engine::TypeBuilder<UIQuizMenu>& t);
    void Construct(Defined::Interfaces::IUIDialogLauncher& launcher, BusinessLogic::Currency::ICurrencyConsumer& currency,
                   TK::GameBase::IItemUpdater& items, const Config::QuizSet& quizSet);

    Engine::Ref<UIQuizGrid> grid;

    void OnWillShow(const std::any& param) override;
    void Setup();
    void PrepareModels();
    void OnSelectConfig(const Config::NormalQuizConfig* config);
    void OnClose() { Quit(); }
    // Hands out the live list, not a copy, so a reference kept by a caller sees the list change
    // when the models are prepared again.
    const std::vector<std::shared_ptr<UIQuizModel>>& Models() const { return models; }

private:
    Defined::Interfaces::IUIDialogLauncher* dialogLauncher = nullptr;
    BusinessLogic::Currency::ICurrencyConsumer* currency = nullptr;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    const Config::QuizSet* quizSet = nullptr;
    // Shared ownership keeps a model alive for a list that still shows it after this vector has
    // let it go.
    std::vector<std::shared_ptr<UIQuizModel>> models;
};

// ---- the answer panel of the quiz scene dialogue ----

class UIQuizChatOption : public Engine::Component {
    ENGINE_TYPE(UIQuizChatOption, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIQuizChatOption>& t);

    Engine::Ref<Engine::Text> txtActorName, txtAge, txtRole, txtContent;
    Engine::Ref<Engine::Button> btn;

    // The value is passed in and stored, so the option reports the number it was given, whatever
    // its place among the spawned cards.
    void Setup(int value, std::function<void(int)> selected, const std::string& statement);
    void OnClick();
    int Index() const { return index; }

protected:
    void Awake() override;

private:
    // Starts at 0, which may also be a real answer's number, so Index says nothing before Setup.
    int index = 0;
    std::function<void(int)> onSelected;
};

// Show returns before the player has chosen, so the request and the continuation are kept in
// members until OnOptionSelected needs them.
class UIQuizChatMultipleChoice : public SceneChat::UISceneChatMultipleChoice {
    ENGINE_TYPE(UIQuizChatMultipleChoice, SceneChat::UISceneChatMultipleChoice)
public:
    static void DescribeType(Engine::TypeBuilder<UIQuizChatMultipleChoice>& t);

    Engine::Ref<SpawnHelper> optionSpawner;

    void Show(const BusinessLogic::DialogueTrees::MultipleChoiceWithNodeRequest& request, std::function<void()> onChoiceMade) override;
    void Clear() override;
    void OnOptionSelected(int value);
    // Builds a new vector on each call; the pointers in it do not own the options and are of no
    // use once those are cleared.
    std::vector<UIQuizChatOption*> Options() const;

private:
    // Held by value, since Show gets the request only by reference and the choice comes later.
    BusinessLogic::DialogueTrees::MultipleChoiceWithNodeRequest info;
    std::function<void()> onChoiceMade;
    std::vector<Engine::Ref<UIQuizChatOption>> shown;
};

// ---- the game scene's watchers ----

class UIQuizFinishWatcher : public Engine::Component {
    ENGINE_TYPE(UIQuizFinishWatcher, Engine::Component)
public:
    // Registers no fields: what the watcher works with comes through Construct, and nothing is set
    // up in the scene.
    static void DescribeType(Engine::TypeBuilder<UIQuizFinishWatcher>&) {}
    void Construct(Engine::SignalBus& bus, TK::GameBase::IItemUpdater& items, MessageBox::TipUi::ITipUi& tips,
                   BusinessLogic::Item::IConfigChecker& checker, Defined::Interfaces::IUIDialogLauncher& launcher);

    // One handler serves a pass and a fail, told apart by succ.
    void OnQuizFinished(BusinessLogic::Quiz::ItemNormalQuiz* quiz, bool succ);

protected:
    void OnEnable() override;
    void OnDisable() override { finished = {}; }

private:
    Engine::SignalBus* signalBus = nullptr;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    MessageBox::TipUi::ITipUi* tipUi = nullptr;
    BusinessLogic::Item::IConfigChecker* configChecker = nullptr;
    Defined::Interfaces::IUIDialogLauncher* dialogLauncher = nullptr;
    Engine::SignalConnection finished;
};

// Listens to two events, a finished quiz and a new day. Unlike the finish watcher it declares no
// OnDisable, so its connections are not tied to being enabled but last as long as the component.
class QuizUnlocker : public Engine::Component {
    ENGINE_TYPE(QuizUnlocker, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<QuizUnlocker>&) {}
    void Construct(const Config::QuizSet& quizSet, Engine::SignalBus& bus, TK::GameBase::IItemUpdater& items,
                   TK::GameBase::IItemListGetter& lists, TK::Date::IDateTime& clock);

    // Takes no argument, so which lesson comes next has to be found from the quiz set, the owned
    // items and the clock at the time of the call.
    void TryUnlockNextQuiz();

protected:
    void Awake() override;
    void Start() override;

private:
    const Config::QuizSet* quizSet = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    TK::GameBase::IItemListGetter* itemLists = nullptr;
    TK::Date::IDateTime* dateTime = nullptr;
    Engine::SignalConnection finished, newDay;
};

}  // namespace Brevant::UI::Quiz
