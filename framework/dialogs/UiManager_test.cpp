/*
 * Checks the dialog manager from outside: tests show dialogs made from templates, let time pass
 * with Run or Frame, then compare the modal stack, the draw order, the curtain and the recorded
 * events. Taps go through a pointer driver, so the scene itself decides who receives them. The
 * lengths given to Run matter: the curtain fades for 0.3 s, so 0.35 or 0.4 gets past a fade, while
 * 0.1 or 0.15 stops inside one.
 */
#include "framework/dialogs/UiManager.h"

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/testing/DialogTestScene.h"
#include "platform/routines/Wait.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/events/testing/PointerDriver.h"

namespace TK::GameBase {
namespace {

using Testing::DialogTestCustom;
using Testing::DialogTestRecorder;
using ::testing::ElementsAre;
using Option = UiManager::ShowModalOption;

class UiManagerTest : public Testing::DialogTest {
protected:
    // The dialog must carry a CanvasGroup, because the result of the lookup is dereferenced
    // directly.
    static float Alpha(const UiDialog& d) {
        return d.GetGameObject().GetComponent<Engine::CanvasGroup>()->Alpha();
    }

    // A point on the curtain, outside every dialog.
    static Engine::Vector2 CurtainPoint() { return {60, 60}; }

    // Belongs to the fixture, so each test starts with a fresh driver; the passes of a loop inside
    // one test share it.
    Engine::Testing::PointerDriver pointer;
};

// Two recycled dialogs and a temporary one over them: the curtain always lies directly
// beneath the top one, hides park or destroy, and the steps, events and signals come in order.
TEST_F(UiManagerTest, RecycledAndTemporaryDialogsStackWithTheCurtainBeneathTheTop) {
    Engine::GameObject& mailTemplate = MakeTemplate("MailDialog");
    Engine::GameObject& shopTemplate = MakeTemplate("ShopDialog");
    Engine::GameObject& tipTemplate = MakeTemplate("TipDialog");
    std::vector<std::string> events;
    (void)Manager().OnDialogueAdded.Add([&](const UiDialogHandlePtr& h) {
        events.push_back("added " + h->Dialog.Get()->GetGameObject().GetName());
    });
    (void)Manager().OnDialogueHidden.Add([&](const UiDialogHandlePtr& h) {
        // Reads the dialog through the handle, so the manager has to raise this event before it
        // clears the handle's Dialog.
        events.push_back("hidden " + h->Dialog.Get()->GetGameObject().GetName());
    });

    // Mail and shop are recycled (true) and tip is temporary (false), which decides later whether
    // a hide parks or destroys the object.
    UiDialogHandlePtr mail = Manager().ShowModalPrefab(mailTemplate, true, std::string("inbox"),
                                                       Option::BlackCurtain | Option::TransparentBlock);
    UiDialogHandlePtr shop = Manager().ShowModalPrefab(shopTemplate, true, {}, Option::BlackCurtain);
    UiDialogHandlePtr tip =
        Manager().ShowModalPrefab(tipTemplate, false, std::string("hello"), Option::HideEnabled);
    ASSERT_TRUE(mail && shop && tip);
    EXPECT_TRUE(CurtainObject().ActiveSelf());
    // The list runs from the bottom to the top: with three dialogs the curtain is third, right
    // before the top one.
    EXPECT_THAT(DrawOrder(), ElementsAre("MailDialog", "ShopDialog", "Curtain", "TipDialog"));
    EXPECT_EQ(Manager().GetModalCount(), 3);
    EXPECT_EQ(Manager().TopHandle(), tip);
    auto* mailDialog = mail->GetDialog<DialogTestRecorder>();
    auto* tipDialog = tip->GetDialog<DialogTestRecorder>();
    ASSERT_TRUE(mailDialog && tipDialog);
    EXPECT_EQ(mailDialog->uiManager.Get(), &Manager());
    EXPECT_EQ(mailDialog->signalBus, &Bus()) << "made through the container's factory";
    EXPECT_THAT(mailDialog->journal, ElementsAre("WillShow:inbox")) << "did-show waits for the entrance";
    // Long enough for the entrance to end, which is when did-show is journalled and the alpha
    // reaches 1.
    Run(0.25);
    EXPECT_THAT(tipDialog->journal, ElementsAre("WillShow:hello", "DidShow:hello"));
    EXPECT_FLOAT_EQ(Alpha(*tipDialog), 1);

    // Filled by listeners on the tip and shop handles only. The mail dialog has none, so its hide
    // shows up in events and didHide but not here.
    std::vector<std::string> hidden;
    (void)tip->Hidden.Add([&](UiDialog* d, const std::any& value) {
        hidden.push_back(d->GetGameObject().GetName() + "=" + DialogTestRecorder::Text(value));
    });
    (void)shop->Hidden.Add([&](UiDialog* d, const std::any& value) {
        hidden.push_back(d->GetGameObject().GetName() + "=" + DialogTestRecorder::Text(value));
    });
    // A separate reference is kept because the handle drops its own after the hide; this one tells
    // a destroyed dialog from a parked one.
    const Engine::Ref<UiDialog> tipRef = tip->Dialog;
    // True means the hide was accepted, not that it is over: the entry stays on the stack until
    // the exit fade ends.
    EXPECT_TRUE(Manager().HideModal(tipDialog, std::string("ok")));
    EXPECT_EQ(Manager().GetModalCount(), 3) << "on the stack while fading out";
    // Raycasts are switched off as soon as the hide begins, so a dialog that is fading out takes
    // no more taps.
    EXPECT_FALSE(tipDialog->GetGameObject().GetComponent<Engine::CanvasGroup>()->BlocksRaycasts());
    Run(0.35);
    EXPECT_FALSE(tipRef) << "a temporary dialog is destroyed after its hide";
    EXPECT_FALSE(tip->Visible);
    // With the tip gone the shop dialog is on top, and the curtain has moved down one place to lie
    // beneath it.
    EXPECT_THAT(DrawOrder(), ElementsAre("MailDialog", "Curtain", "ShopDialog"));

    const Engine::Ref<UiDialog> shopRef = shop->Dialog;
    // Hiding through the dialog itself ends the same way as hiding through the manager, and the
    // value still arrives at the Hidden listeners.
    shop->GetDialog<UiDialog>()->Hide(std::string("bought"));
    Run(0.35);
    EXPECT_THAT(DrawOrder(), ElementsAre("Curtain", "MailDialog"));
    // A recycled dialog is moved under the parked root and deactivated instead of being destroyed,
    // so shopRef stays valid.
    EXPECT_EQ(ParkedRoot().FindChild("ShopDialog"), &shopRef.Get()->GetGameObject());
    EXPECT_FALSE(shopRef.Get()->GetGameObject().ActiveSelf());
    EXPECT_EQ(shop->Dialog.Get(), nullptr) << "a handle is cleared once its dialog has hidden";

    // A direct hide removes the entry within the call, so the count is 0 without a frame in
    // between. Only the curtain still needs time to fade.
    EXPECT_TRUE(Manager().HideModalDirectly(mailDialog, {}));
    EXPECT_EQ(Manager().GetModalCount(), 0);
    EXPECT_EQ(Manager().TopHandle(), nullptr);
    EXPECT_TRUE(CurtainObject().ActiveSelf()) << "the curtain fades out after a direct hide too";
    Run(0.35);
    EXPECT_FALSE(CurtainObject().ActiveSelf());

    EXPECT_THAT(hidden, ElementsAre("TipDialog=ok", "ShopDialog=bought"));
    EXPECT_THAT(didHide, ElementsAre("TipDialog", "ShopDialog", "MailDialog"));
    EXPECT_THAT(events, ElementsAre("added MailDialog", "added ShopDialog", "added TipDialog",
                                    "hidden TipDialog", "hidden ShopDialog", "hidden MailDialog"));
    // The journal can still be read because the mail dialog was parked, not destroyed. A direct
    // hide also goes through both WillHide and DidHide.
    EXPECT_THAT(mailDialog->journal, ElementsAre("WillShow:inbox", "DidShow:inbox", "WillHide", "DidHide"));
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Info, "[UiManager]直接关闭对话框(name=MailDialog)"));

    // Shown again, the parked recycled dialog is the same object; a temporary one is new each time.
    UiDialogHandlePtr again = Manager().ShowModalPrefab(shopTemplate, true, {}, Option::Invisible);
    EXPECT_EQ(again->Dialog, shopRef);
    EXPECT_TRUE(again->Dialog.Get()->GetGameObject().ActiveInHierarchy());
    UiDialogHandlePtr tip2 = Manager().ShowModalPrefab(tipTemplate, false, {}, Option::Invisible);
    UiDialogHandlePtr tip3 = Manager().ShowModalPrefab(tipTemplate, false, {}, Option::Invisible);
    // A temporary template gives a new object even while an earlier one is still open, so the
    // stack holds the shop dialog and two tips.
    EXPECT_NE(tip2->Dialog, tip3->Dialog);
    EXPECT_EQ(Manager().GetModalCount(), 3);
}

// Scene code that destroys a showing dialog ends its showing: the entry leaves the stack, the
// handle stops being visible and reports Hidden, and the curtain follows the new top.
TEST_F(UiManagerTest, ADialogDestroyedWhileShowingLeavesTheStack) {
    Engine::GameObject& mailTemplate = MakeTemplate("MailDialog");
    Engine::GameObject& tipTemplate = MakeTemplate("TipDialog");
    UiDialogHandlePtr mail = Manager().ShowModalPrefab(mailTemplate, true, {}, Option::BlackCurtain);
    UiDialogHandlePtr tip = Manager().ShowModalPrefab(tipTemplate, false, {}, Option::HideEnabled);
    Run(0.25);
    int hiddenCalls = 0;
    (void)tip->Hidden.Add([&](UiDialog*, const std::any&) { ++hiddenCalls; });

    // Destroys the object behind the manager's back; no hide is requested, yet the showing has to
    // end as if one had been.
    Engine::Destroy(tip->Dialog.Get()->GetGameObject());
    Frame();
    EXPECT_EQ(Manager().GetModalCount(), 1);
    EXPECT_EQ(Manager().TopHandle(), mail);
    EXPECT_FALSE(tip->Visible);
    // The listener must run exactly once, although the dialog it belonged to is already being
    // destroyed.
    EXPECT_EQ(hiddenCalls, 1);
    EXPECT_THAT(DrawOrder(), ElementsAre("Curtain", "MailDialog"));
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "TipDialog was destroyed while it was showing"));

    // Mail became the top entry when the tip vanished, so hiding the current modal empties the
    // stack.
    Manager().HideCurrentModalDirectly();
    EXPECT_EQ(Manager().GetModalCount(), 0);
    Run(0.35);
    EXPECT_FALSE(CurtainObject().ActiveSelf());
}

// What a tap on the area around the top dialog does, by the top entry's flags.
TEST_F(UiManagerTest, CurtainTapsFollowTheTopEntrysFlags) {
    // One flag combination with its expected outcome. reachesBelow says whether the background
    // counts the tap, hidesTop whether the tap closes the dialog.
    struct Case {
        const char* what;
        Option option;
        bool reachesBelow;
        bool hidesTop;
        float alpha;  // of the curtain once its fade-in is over
    };
    // Darkening and blocking are independent: BlackCurtain alone gives alpha 0.7 but lets the tap
    // through, while TransparentBlock stops it at alpha 0. HideEnabled stops the tap as well,
    // since the curtain itself has to receive it.
    const Case cases[] = {
        {"none", Option::Invisible, true, false, 0},
        {"black", Option::BlackCurtain, true, false, 0.7f},
        {"transparent block", Option::TransparentBlock, false, false, 0},
        {"black block", Option::BlackCurtain | Option::TransparentBlock, false, false, 0.7f},
        {"hide enabled", Option::HideEnabled, false, true, 0},
        {"hide enabled, black, tapped while fading in", Option::HideEnabled | Option::BlackCurtain, false,
         true, 0.7f},
    };
    Engine::GameObject& dialogTemplate = MakeTemplate("Popup");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The passes share one fixture, so the count has to start from zero for each case.
        backgroundTaps = 0;
        UiDialogHandlePtr handle = Manager().ShowModalPrefab(dialogTemplate, true, {}, c.option);
        UpdateUi();
        // No time has passed since the showing, so a black curtain is still at the start of its
        // fade-in. FadeIn alone leaves the button not interactable, yet the last case expects this
        // tap to hide the dialog.
        pointer.TapAt(CurtainPoint());
        EXPECT_EQ(backgroundTaps, c.reachesBelow ? 1 : 0);
        EXPECT_EQ(Manager().GetModalCount(), 1) << "an animated hide keeps its entry while it fades";
        Run(0.4);
        EXPECT_EQ(handle->Visible, !c.hidesTop);
        // The curtain's final alpha is checked only when the dialog stayed open; after a tap that
        // hides, the curtain is fading out instead.
        if (!c.hidesTop) {
            EXPECT_NEAR(CurtainAlpha(), c.alpha, 1e-4);
            Manager().HideModalDirectly(handle->Dialog.Get(), {});
        }
        Run(0.4);
        EXPECT_FALSE(CurtainObject().ActiveSelf());
    }
}

// An app hidden with its own layer while that layer's curtain fades out (its last dialog just
// closed): the fade is dropped with the layer, so the curtain must not come back up with it.
TEST_F(UiManagerTest, ALayerHiddenDuringItsCurtainsFadeOutComesBackWithoutIt) {
    Engine::GameObject& dialogTemplate = MakeTemplate("Popup");
    UiDialogHandlePtr handle = Manager().ShowModalPrefab(dialogTemplate, true, {}, Option::TransparentBlock);
    Run(0.4);
    // Empties the stack at once and leaves just the curtain, whose fade-out is the thing under
    // test.
    Manager().HideModalDirectly(handle->Dialog.Get(), {});
    UpdateUi();
    ASSERT_TRUE(CurtainObject().ActiveSelf()) << "fading out";
    Manager().GetGameObject().SetActive(false);
    // Longer than the 0.3 s fade, so it would have ended by now had the layer stayed active.
    Run(0.4);
    Manager().GetGameObject().SetActive(true);
    UpdateUi();
    EXPECT_FALSE(CurtainObject().ActiveSelf());
    backgroundTaps = 0;
    pointer.TapAt(CurtainPoint());
    // TransparentBlock swallows taps while the curtain is up, so a count of 1 proves that nothing
    // invisible was left over the background.
    EXPECT_EQ(backgroundTaps, 1);

    // A layer hidden under a shown dialog keeps its curtain for that dialog.
    handle = Manager().ShowModalPrefab(dialogTemplate, true, {}, Option::TransparentBlock);
    Run(0.4);
    Manager().GetGameObject().SetActive(false);
    Manager().GetGameObject().SetActive(true);
    UpdateUi();
    EXPECT_TRUE(CurtainObject().ActiveSelf());
    pointer.TapAt(CurtainPoint());
    // Still 1 from the earlier tap: the curtain kept for the open dialog swallowed this one.
    EXPECT_EQ(backgroundTaps, 1);
}

// The lower dialog would close on a curtain tap and the upper one only blocks. The upper flags
// must win while both are open and also after the lower one has gone.
TEST_F(UiManagerTest, OnlyTheTopEntryDecidesWhetherATapHides) {
    Engine::GameObject& lowerTemplate = MakeTemplate("Lower");
    Engine::GameObject& upperTemplate = MakeTemplate("Upper");
    UiDialogHandlePtr lower = Manager().ShowModalPrefab(lowerTemplate, true, {}, Option::HideEnabled);
    UiDialogHandlePtr upper = Manager().ShowModalPrefab(upperTemplate, true, {}, Option::TransparentBlock);
    UpdateUi();
    pointer.TapAt(CurtainPoint());
    Run(0.4);
    EXPECT_TRUE(lower->Visible && upper->Visible);

    // Hiding the lower entry leaves the curtain beneath the top, with the top's flags.
    Manager().HideModalDirectly(lower->Dialog.Get(), {});
    EXPECT_THAT(DrawOrder(), ElementsAre("Curtain", "Upper"));
    pointer.TapAt(CurtainPoint());
    Run(0.4);
    EXPECT_TRUE(upper->Visible);
    // Covers both taps of the test, since the counter is not reset between them.
    EXPECT_EQ(backgroundTaps, 0);
}

// Two dialogs, the upper one closed with its fade or at once: the lower one gets the curtain's
// place and flags back, is as dark as its own flags say, and its close button takes taps again.
// While the upper one shows, a tap on the lower one's close button is the upper curtain's.
TEST_F(UiManagerTest, ClosingTheUpperOfTwoDialogsGivesTheLowerOneBackItsCurtainAndTaps) {
    // lower and upper are the flags of the two showings; fading chooses between HideModal with its
    // exit fade and HideModalDirectly.
    struct Case {
        const char* what;
        Option lower;
        Option upper;
        bool fading;
    };
    const Case cases[] = {
        {"clear under a gains notice, faded", Option::HideEnabled, Option::BlackCurtain | Option::TransparentBlock, true},
        {"clear under a gains notice, at once", Option::HideEnabled, Option::BlackCurtain | Option::TransparentBlock, false},
        {"black under black, faded", Option::BlackCurtain | Option::TransparentBlock, Option::BlackCurtain, true},
        {"black under clear, at once", Option::BlackCurtain, Option::HideEnabled, false},
        {"clear under black, closed during its fade-in", Option::Invisible, Option::BlackCurtain, false},
    };
    Engine::GameObject& lowerTemplate = MakeTemplate("Lower");
    Engine::GameObject& upperTemplate = MakeTemplate("Upper", {300, 200});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiDialogHandlePtr lower = Manager().ShowModalPrefab(lowerTemplate, true, {}, c.lower);
        Run(0.4);
        UiDialogHandlePtr upper = Manager().ShowModalPrefab(upperTemplate, true, {}, c.upper);
        auto* lowerDialog = lower->GetDialog<DialogTestRecorder>();
        auto* upperDialog = upper->GetDialog<DialogTestRecorder>();
        ASSERT_TRUE(lowerDialog && upperDialog);
        // Only the second and fifth cases come here: their upper dialog is black and closes at
        // once, so it is closed 0.1 s into the curtain's 0.3 s fade. The others wait until the
        // fade is over and try a tap first.
        if (HasFlag(c.upper, Option::BlackCurtain) && !c.fading) {
            Run(0.1);  // the upper curtain still fading in
        } else {
            Run(0.4);
            UpdateUi();
            // In the case with a clear upper dialog, HideEnabled makes a curtain tap close that
            // dialog by itself. The direct hide further down then finds nothing to hide, and the
            // checks after it hold all the same.
            pointer.Tap(lowerDialog->btnHideDefault.Get()->GetGameObject());
            Run(0.4);
            EXPECT_TRUE(lower->Visible) << "the upper curtain takes the tap";
        }

        if (c.fading) {
            Manager().HideModal(upperDialog, {});
            Run(0.4);
        } else {
            Manager().HideModalDirectly(upperDialog, {});
        }
        EXPECT_FALSE(upper->Visible);
        EXPECT_EQ(Manager().TopHandle(), lower);
        EXPECT_THAT(DrawOrder(), ElementsAre("Curtain", "Lower"));
        // Gives the curtain time to reach the colour that belongs to the lower dialog's flags.
        Run(0.4);
        // The darkness has to follow the remaining dialog: in the first case it goes from 0.7
        // under the upper one back to 0, and in the third it ends at 0.7 again.
        EXPECT_NEAR(CurtainAlpha(), HasFlag(c.lower, Option::BlackCurtain) ? 0.7f : 0.0f, 1e-4);
        EXPECT_FLOAT_EQ(Alpha(*lowerDialog), 1);
        UpdateUi();
        // The same button whose tap did not close the lower dialog while the upper one was open
        // must now close it.
        pointer.Tap(lowerDialog->btnHideDefault.Get()->GetGameObject());
        Run(0.4);
        EXPECT_FALSE(lower->Visible) << "the lower dialog takes taps again";
        EXPECT_EQ(Manager().GetModalCount(), 0);
        Run(0.4);
        EXPECT_FALSE(CurtainObject().ActiveSelf());
    }
}

// The lower of two dialogs closed beneath the upper one (with its fade or at once), a third one
// shown meanwhile: the curtain stays beneath the top, with the top's flags, and each closes in turn.
TEST_F(UiManagerTest, ClosingTheLowerOfTwoDialogsLeavesTheUpperOnTop) {
    Engine::GameObject& hubTemplate = MakeTemplate("Hub");
    Engine::GameObject& nextTemplate = MakeTemplate("Next");
    Engine::GameObject& noticeTemplate = MakeTemplate("Notice", {300, 200});
    // Both ways of closing the hub must end in the same stack and draw order, so one body checks
    // them in turn.
    for (const bool fading : {true, false}) {
        SCOPED_TRACE(fading ? "faded" : "at once");
        UiDialogHandlePtr hub = Manager().ShowModalPrefab(hubTemplate, true, {}, Option::BlackCurtain);
        Run(0.4);
        // The hub opens the next screen, then leaves.
        UiDialogHandlePtr next = Manager().ShowModalPrefab(nextTemplate, true, {}, Option::HideEnabled);
        if (fading) {
            Manager().HideModal(hub->Dialog.Get(), {});
            Run(0.25, 0.25);
            EXPECT_TRUE(hub->Visible) << "fading beneath the next screen";
        } else {
            Manager().HideModalDirectly(hub->Dialog.Get(), {});
        }
        // Shown after the hub was told to leave, so the curtain has to move up beneath the notice
        // while an entry lower in the stack is going away.
        UiDialogHandlePtr notice =
            Manager().ShowModalPrefab(noticeTemplate, false, {}, Option::BlackCurtain | Option::TransparentBlock);
        Run(0.25, 0.25);
        EXPECT_FALSE(hub->Visible) << "gone in the frame its fade ends";
        Run(0.15);
        EXPECT_EQ(DialogRoot().FindChild("Hub"), nullptr) << "the hub left the screen";
        // The curtain sits between the two remaining dialogs, and its alpha of 0.7 comes from the
        // notice, because the next screen has no black flag.
        EXPECT_THAT(DrawOrder(), ElementsAre("Next", "Curtain", "Notice"));
        EXPECT_NEAR(CurtainAlpha(), 0.7f, 1e-4);

        // The notice goes; the next screen is clear and closes by a tap beside it.
        UpdateUi();
        // Closes the notice with its own button, since its flags do not let a curtain tap hide it.
        pointer.Tap(notice->Dialog.Get()->btnHideDefault.Get()->GetGameObject());
        Run(0.4);
        EXPECT_FALSE(notice->Visible);
        EXPECT_THAT(DrawOrder(), ElementsAre("Curtain", "Next"));
        EXPECT_NEAR(CurtainAlpha(), 0.0f, 1e-4);
        pointer.TapAt(CurtainPoint());
        Run(0.4);
        EXPECT_FALSE(next->Visible);
        // Not reset between the two passes, so it also shows that no tap of the first pass reached
        // the background.
        EXPECT_EQ(backgroundTaps, 0);

        // The hub shows again, as the first time.
        hub = Manager().ShowModalPrefab(hubTemplate, true, {}, Option::BlackCurtain);
        Run(0.4);
        EXPECT_TRUE(hub->Visible);
        EXPECT_THAT(DrawOrder(), ElementsAre("Curtain", "Hub"));
        EXPECT_FLOAT_EQ(Alpha(*hub->Dialog.Get()), 1);
        Manager().HideModalDirectly(hub->Dialog.Get(), {});
        Run(0.4);
        EXPECT_FALSE(CurtainObject().ActiveSelf());
    }
}

// With the time scale at 0, an animation on scaled time would stand still, so every fade that
// finishes here must be running on unscaled time.
TEST_F(UiManagerTest, FadesRunOnUnscaledTimeWhileTheGameIsPaused) {
    App().GetTime().SetTimeScale(0);
    Engine::GameObject& dialogTemplate = MakeTemplate("PauseMenu");
    UiDialogHandlePtr handle = Manager().ShowModalPrefab(dialogTemplate, true, {}, Option::BlackCurtain);
    auto* dialog = handle->GetDialog<DialogTestRecorder>();
    // The start alpha is set within the show call, before any frame has run.
    EXPECT_FLOAT_EQ(Alpha(*dialog), UiManager::kShowStartAlpha);
    Run(0.35);
    EXPECT_FLOAT_EQ(Alpha(*dialog), 1);
    // The dash is how the recorder writes an empty argument, here the {} given to the showing.
    EXPECT_THAT(dialog->journal, ElementsAre("WillShow:-", "DidShow:-"));
    EXPECT_NEAR(CurtainAlpha(), 0.7f, 1e-4);

    Manager().HideModal(dialog, {});
    Run(0.35);
    EXPECT_FALSE(handle->Visible);
    // A second wait for the curtain: the first 0.35 s covers the dialog's exit fade, this one the
    // curtain's own fade to clear.
    Run(0.35);
    EXPECT_FALSE(CurtainObject().ActiveSelf());
}

// Covers both states of the awaited handle: still visible, where the routine has to stay
// suspended, and already hidden, where it must run straight through.
TEST_F(UiManagerTest, WaitForHideEndsInTheFrameTheHideCompletesOrAtOnce) {
    Engine::GameObject& dialogTemplate = MakeTemplate("Notice");
    UiDialogHandlePtr handle = Manager().ShowModalPrefab(dialogTemplate, true, {}, Option::Invisible);
    bool waited = false;
    // The handle and the flag are parameters rather than captures, because a coroutine keeps its
    // parameters in its frame but not the lambda's captures. The flag itself must outlive the
    // routine.
    auto waiter = [](UiDialogHandlePtr h, bool* done) -> Engine::Routine {
        co_await h->WaitForHide();
        *done = true;
    };
    Routines().Start(waiter(handle, &waited));
    // Half a second without a hide shows that the wait does not run out by itself.
    Run(0.5);
    EXPECT_FALSE(waited);
    Manager().HideModalDirectly(handle->Dialog.Get(), {});
    // The direct hide completes at once, and the waiting routine gets this one frame in which to
    // resume.
    Frame();
    EXPECT_TRUE(waited);

    bool atOnce = false;
    // No frame runs between Start and the check, so the routine has to get past its wait inside
    // Start.
    Routines().Start(waiter(handle, &atOnce));
    EXPECT_TRUE(atOnce) << "a handle that is no longer visible does not wait a frame";
}

// A hide that is still fading must not finish a showing that began during its fade.
TEST_F(UiManagerTest, ShowingAgainDuringTheFadeOutCancelsThePendingExit) {
    Engine::GameObject& dialogTemplate = MakeTemplate("Album");
    UiDialogHandlePtr first = Manager().ShowModalPrefab(dialogTemplate, true, {}, Option::BlackCurtain);
    Run(0.25);
    int firstHidden = 0;
    (void)first->Hidden.Add([&](UiDialog*, const std::any&) { ++firstHidden; });
    Manager().HideModal(first->Dialog.Get(), {});
    // Stops partway through the exit fade, so the first hide is still pending when the dialog is
    // shown again.
    Run(0.15);

    // The template is recycled, so this showing takes over the very object that is fading out.
    UiDialogHandlePtr second =
        Manager().ShowModalPrefab(dialogTemplate, true, std::string("again"), Option::BlackCurtain);
    EXPECT_EQ(second->Dialog, first->Dialog);
    // Runs well past the moment the old exit would have ended, so a completion left over from it
    // would show up in the checks below.
    Run(0.5);
    auto* dialog = second->GetDialog<DialogTestRecorder>();
    EXPECT_TRUE(second->Visible);
    EXPECT_EQ(Manager().GetModalCount(), 1);
    EXPECT_TRUE(dialog->GetGameObject().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(Alpha(*dialog), 1);
    // The cancelled hide had switched raycasts off; the new showing must switch them back on, or
    // the dialog would be visible but take no taps.
    EXPECT_TRUE(dialog->GetGameObject().GetComponent<Engine::CanvasGroup>()->BlocksRaycasts());
    EXPECT_EQ(firstHidden, 0);
    EXPECT_TRUE(didHide.empty());

    Manager().HideModal(dialog, {});
    Run(0.35);
    EXPECT_FALSE(second->Visible);
    EXPECT_FALSE(first->Visible) << "the replaced handle reads hidden once the dialog has hidden";
    EXPECT_EQ(firstHidden, 0);
    EXPECT_THAT(didHide, ElementsAre("Album"));
}

TEST_F(UiManagerTest, AnExitFadeStillRunningStopsWhenTheDialogShowsAgain) {
    Engine::GameObject& dialogTemplate = MakeTemplate<DialogTestCustom>("Diary");
    // Prepare yields the dialog without showing it, so customHide can be set before the first
    // hide.
    auto* dialog = dynamic_cast<DialogTestCustom*>(Manager().Prepare(dialogTemplate, true));
    dialog->customHide = false;  // the manager's exit fade, the dialog's own entrance
    Manager().Show(dialog, {}, Option::Invisible);
    // The entrance belongs to the dialog here, so the test has to end it by hand.
    dialog->EndShow();
    Manager().HideModal(dialog, {});
    Run(0.15);
    Manager().Show(dialog, {}, Option::Invisible);
    dialog->EndShow();
    // Nothing should animate the alpha after this point, as the entrance has been ended by hand.
    // Any later change would come from the old exit fade.
    const float reshownAt = Alpha(*dialog);
    Run(0.5);
    EXPECT_FLOAT_EQ(Alpha(*dialog), reshownAt) << "the old fade no longer writes";
    EXPECT_TRUE(dialog->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(Manager().GetModalCount(), 1);
}

// A dialog with its own exit reports the end through a callback, and the test keeps that callback
// back until the dialog has been shown again.
TEST_F(UiManagerTest, ALateCustomExitDoesNotFinishALaterShowing) {
    Engine::GameObject& dialogTemplate = MakeTemplate<DialogTestCustom>("Camera");
    UiDialogHandlePtr first = Manager().ShowModalPrefab(dialogTemplate, true, {}, Option::Invisible);
    auto* dialog = first->GetDialog<DialogTestCustom>();
    dialog->EndShow();
    Manager().HideModal(dialog, {});
    ASSERT_EQ(dialog->pendingHides.size(), 1u);
    UiDialogHandlePtr second = Manager().ShowModalPrefab(dialogTemplate, true, {}, Option::Invisible);
    // Calls the completion of the first hide during the second showing; it must be ignored and
    // leave the entry in place.
    dialog->pendingHides[0]();
    EXPECT_TRUE(second->Visible);
    EXPECT_EQ(Manager().GetModalCount(), 1);

    Manager().HideModal(dialog, {});
    // The last callback belongs to the hide just requested, so this one does finish the showing.
    dialog->pendingHides.back()();
    EXPECT_FALSE(second->Visible);
    // There is one DidHide for two WillHide entries because the first exit was overtaken, and one
    // DidShow because EndShow is not called for the second showing.
    EXPECT_THAT(dialog->journal,
                ElementsAre("WillShow:-", "DidShow:-", "WillHide", "WillShow:-", "WillHide", "DidHide"));
}

// Showing an open recycled dialog again: one object, one entry; only the second handle
// gets Hidden, and the first is never handed to another showing while it is held.
TEST_F(UiManagerTest, ShowingAnOpenDialogAgainReplacesItsEntryAndKeepsTheOldHandle) {
    Engine::GameObject& dialogTemplate = MakeTemplate("Profile");
    Engine::GameObject& otherTemplate = MakeTemplate("Other");
    UiDialogHandlePtr first =
        Manager().ShowModalPrefab(dialogTemplate, true, std::string("a"), Option::Invisible);
    UiDialogHandlePtr second =
        Manager().ShowModalPrefab(dialogTemplate, true, std::string("b"), Option::Invisible);
    std::vector<std::string> hidden;
    (void)first->Hidden.Add([&](UiDialog*, const std::any&) { hidden.push_back("first"); });
    (void)second->Hidden.Add([&](UiDialog*, const std::any&) { hidden.push_back("second"); });
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Dialog, second->Dialog);
    EXPECT_EQ(Manager().GetModalCount(), 1);
    // The replaced handle still reads visible, because the dialog it refers to is on screen.
    EXPECT_TRUE(first->Visible);

    Manager().HideModalDirectly(second->Dialog.Get(), {});
    EXPECT_THAT(hidden, ElementsAre("second"));
    EXPECT_FALSE(first->Visible);
    // Several show and hide rounds give the manager the chance to reuse handles. The two held by
    // this test must not come back for another dialog, or their listeners would fire for it.
    for (int i = 0; i < 4; ++i) {
        UiDialogHandlePtr other = Manager().ShowModalPrefab(otherTemplate, true, {}, Option::Invisible);
        EXPECT_NE(other, first);
        EXPECT_NE(other, second);
        Manager().HideModalDirectly(other->Dialog.Get(), {});
    }
    EXPECT_THAT(hidden, ElementsAre("second"));
}

TEST_F(UiManagerTest, HidingTwiceDuringTheFadeFinishesOnce) {
    Engine::GameObject& dialogTemplate = MakeTemplate("Settings");
    UiDialogHandlePtr handle = Manager().ShowModalPrefab(dialogTemplate, true, {}, Option::Invisible);
    auto* dialog = handle->GetDialog<DialogTestRecorder>();
    int hiddenEvents = 0, hiddenCalls = 0;
    (void)Manager().OnDialogueHidden.Add([&](const UiDialogHandlePtr&) { ++hiddenEvents; });
    (void)handle->Hidden.Add([&](UiDialog*, const std::any&) { ++hiddenCalls; });
    Run(0.25);
    EXPECT_TRUE(Manager().HideModal(dialog, {}));
    Run(0.1);
    // Returns true as well, because the entry is still on the stack, though nothing new is
    // started.
    EXPECT_TRUE(Manager().HideModal(dialog, {}));
    Run(0.6);
    EXPECT_EQ(hiddenEvents, 1) << "the second hide is ignored: no second will-hide, no second fade";
    EXPECT_EQ(hiddenCalls, 1);
    EXPECT_THAT(dialog->journal, ElementsAre("WillShow:-", "DidShow:-", "WillHide", "DidHide"));
    EXPECT_THAT(didHide, ElementsAre("Settings"));
    EXPECT_EQ(log_.Count(Engine::LogLevel::Warning), 0u);

    // Shown again, a hide works again; a direct hide during its fade ends it at once.
    handle = Manager().ShowModalPrefab(dialogTemplate, true, {}, Option::Invisible);
    Run(0.25);
    // Drops the entries of the first showing, so the journal check below sees just this hide.
    dialog->journal.clear();
    EXPECT_TRUE(Manager().HideModal(dialog, {}));
    Run(0.1);
    // Cuts the running fade short: the handle reads hidden on return, and WillHide is not
    // journalled a second time.
    EXPECT_TRUE(Manager().HideModalDirectly(dialog, {}));
    EXPECT_FALSE(handle->Visible);
    Run(0.6);
    EXPECT_THAT(dialog->journal, ElementsAre("WillHide", "DidHide"));
    // One event for each of the two showings; the fade that was cut short adds no third one in the
    // 0.6 s that follow.
    EXPECT_EQ(hiddenEvents, 2);
}

TEST_F(UiManagerTest, HidingWhatIsNotShownChangesNothing) {
    Engine::GameObject& dialogTemplate = MakeTemplate("Never");
    // Gives a live dialog that has no entry on the stack, which is the state both hide calls must
    // refuse.
    UiDialog* dialog = Manager().Prepare(dialogTemplate, true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Manager().HideModal(dialog, {}));
    EXPECT_TRUE(
        log_.Contains(Engine::LogLevel::Warning, "[UiManager]关闭对话框(name=Never)失败，未找到该对话框"));
    EXPECT_FALSE(Manager().HideModalDirectly(dialog, {}));
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning,
                              "[UiManager]直接关闭对话框(name=Never)失败，未找到该对话框"));
    // Emptied so that the zero count below speaks only for the null dialog and the empty stack,
    // which are refused silently.
    log_.Clear();
    EXPECT_FALSE(Manager().HideModalDirectly(nullptr, {}));
    Manager().HideCurrentModalDirectly();
    EXPECT_EQ(log_.Count(Engine::LogLevel::Warning) + log_.Count(Engine::LogLevel::Info), 0u);
    EXPECT_TRUE(dialog->GetGameObject().ActiveSelf()) << "the prepared dialog is left as it is";
    // The dialog was prepared but never shown, so its own Hide has no manager to turn to and only
    // logs a warning.
    dialog->Hide();
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "no dialog manager has shown this dialog"));
}

// The recycled dialog is shown three times; a close handler added on every showing would pile up
// on the same button.
TEST_F(UiManagerTest, TheDefaultCloseButtonHidesOncePerTapHoweverOftenShown) {
    Engine::GameObject& dialogTemplate = MakeTemplate("Gallery");
    for (int showing = 0; showing < 3; ++showing) {
        UiDialogHandlePtr handle = Manager().ShowModalPrefab(dialogTemplate, true, {}, Option::Invisible);
        auto* dialog = handle->GetDialog<DialogTestRecorder>();
        Run(0.25);
        UpdateUi();
        pointer.Tap(dialog->btnHideDefault.Get()->GetGameObject());
        Run(0.4);
        EXPECT_FALSE(handle->Visible);
        // Checked separately because a second hide during the fade is ignored, so the WillHide
        // count alone would not reveal a doubled listener.
        EXPECT_EQ(dialog->btnHideDefault.Get()->onClick.ListenerCount(), 1u);
        const auto willHides = std::count(dialog->journal.begin(), dialog->journal.end(), "WillHide");
        // The journal carries on across showings, as the object is the same: 1 after the first
        // pass, 3 after the last.
        EXPECT_EQ(willHides, showing + 1);
    }
}

}  // namespace
}  // namespace TK::GameBase
