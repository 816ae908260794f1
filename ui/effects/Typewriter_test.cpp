#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/testing/AudioTest.h"
#include "platform/input/KeyCode.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/ui/events/Input.h"
#include "platform/ui/text/Text.h"
#include "ui/effects/UITypeWords.h"
#include "ui/effects/UITypewriterEffect.h"
#include "ui/effects/testing/MotionTest.h"

namespace Brevant::UI::Effect {
namespace {

using Engine::Testing::MakeAudioClip;

class TypewriterTest : public Testing::MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        clips["sfx/type1"] = MakeAudioClip("type1", 0.05);
        clips["sfx/type2"] = MakeAudioClip("type2", 0.05);
    }

    UITypewriterEffect& MakeTypewriter(const std::string& content) {
        Engine::GameObject& go = Object("Line", {600, 200});
        Engine::Text& text = go.AddComponent<Engine::Text>();
        text.SetText(content);
        UITypewriterEffect& effect = Injected<UITypewriterEffect>(go);
        effect.limitVisibleChars = &text;
        effect.typingSounds = {"sfx/type1", "sfx/type2"};
        effect.typingSoundEnabled = true;
        return effect;
    }
    static Engine::Text& TextOf(UITypewriterEffect& effect) { return *effect.limitVisibleChars.Get(); }
};

// Four characters at 0.05 s: one more each 0.05 s from the start, a typing sound each, the
// action after 0.2 s; visible counts by frame at 1/60 s.
TEST_F(TypewriterTest, RevealsOneCharacterPerDelayWithASoundEach) {
    UITypewriterEffect& effect = MakeTypewriter("你好世界");
    int finished = 0;
    effect.Play([&] { ++finished; });
    EXPECT_TRUE(effect.IsPlaying());
    struct Step {
        int frames;  // after the start
        int visible;
    };
    // Between the character times, so that frame rounding does not matter.
    const Step steps[] = {{0, 1}, {2, 1}, {4, 2}, {5, 2}, {7, 3}, {10, 4}, {11, 4}};
    int at = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.frames);
        for (; at < s.frames; ++at) Frame();
        EXPECT_EQ(TextOf(effect).MaxVisibleCharacters(), s.visible);
        EXPECT_EQ(finished, 0);
    }
    Frame();
    Frame();  // 13 frames, just past 0.2 s
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(effect.IsPlaying());
    const std::vector<std::string> sounds = Started();
    ASSERT_EQ(sounds.size(), 4u);
    for (const std::string& s : sounds) EXPECT_TRUE(s == "type1" || s == "type2") << s;
    Run(0.5);
    EXPECT_EQ(finished, 1);
}

// No sound without the switch or without clips; an empty text finishes inside Play.
TEST_F(TypewriterTest, AnEmptyTextFinishesAtOnceAndSoundsFollowTheSwitch) {
    UITypewriterEffect& empty = MakeTypewriter("");
    int finished = 0;
    empty.Play([&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(empty.IsPlaying());

    UITypewriterEffect& quiet = MakeTypewriter("安静");
    quiet.typingSoundEnabled = false;
    quiet.Play();
    UITypewriterEffect& noClips = MakeTypewriter("安静");
    noClips.typingSounds.clear();
    noClips.Play();
    Run(0.2);
    EXPECT_FALSE(quiet.IsPlaying());
    EXPECT_TRUE(Started().empty());
}

// Stop shows the whole text (counted again: a text replaced meanwhile shows whole), ends the
// effect and never runs the action; a Play while revealing keeps the running reveal.
TEST_F(TypewriterTest, StopShowsTheWholeTextAndASecondPlayKeepsTheFirstAction) {
    UITypewriterEffect& effect = MakeTypewriter("一二三四");
    int first = 0, second = 0;
    effect.Play([&] { ++first; });
    Run(0.1);
    effect.Play([&] { ++second; });
    EXPECT_TRUE(effect.IsPlaying());
    Run(0.2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    int stopped = 0;
    effect.Play([&] { ++stopped; });
    Run(0.05);
    TextOf(effect).SetText("换了一句更长的话");
    effect.Stop();
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(TextOf(effect).MaxVisibleCharacters(), 8);
    Run(0.5);
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(TextOf(effect).MaxVisibleCharacters(), 8);
}

class TypeWordsTest : public TypewriterTest {
protected:
    UITypeWords& MakeTypeWords() {
        Engine::GameObject& go = Object("Speech", {600, 200});
        UITypeWords& words = go.AddComponent<UITypeWords>();
        words.actorSpeech = &go.AddComponent<Engine::Text>();
        words.playSource = &go.AddComponent<Engine::AudioSource>();
        words.typingSounds = {"sfx/type1"};
        return words;
    }
    void Type(UITypeWords& words, const std::string& text) {
        Engine::RoutineScheduler::Current().Start(words.GetGameObject(), words.OnTypeWords(text));
    }
    static std::string Shown(UITypeWords& words) { return words.actorSpeech.Get()->GetText(); }
    void Press() { Engine::Input::InjectKeyDown(Engine::KeyCode::Space); }
    void Release() { Engine::Input::InjectKeyUp(Engine::KeyCode::Space); }
};

// n characters (spaces and punctuation too) take n delays and n sounds; each shows after its
// own delay.
TEST_F(TypeWordsTest, TypesEveryCharacterAfterItsDelayWithASound) {
    UITypeWords& words = MakeTypeWords();
    Type(words, "好, 的");
    EXPECT_EQ(Shown(words), "");
    Run(0.05);
    EXPECT_EQ(Shown(words), "好");
    Run(0.1);
    EXPECT_EQ(Shown(words), "好, ");
    Run(0.05);
    EXPECT_EQ(Shown(words), "好, 的");
    EXPECT_EQ(Started().size(), 4u);
    Run(0.2);
    EXPECT_TRUE(Started().empty());

    Type(words, "");
    EXPECT_EQ(Shown(words), "");
    Run(0.1);
    EXPECT_TRUE(Started().empty());
}

// A press while a character's delay runs: that character still shows with its sound, then the
// whole text at once, no more sounds. A press in the starting frame: the whole text, silent.
TEST_F(TypeWordsTest, APressShowsTheWholeText) {
    UITypeWords& words = MakeTypeWords();
    Type(words, "一二三四五");
    Run(0.05);  // "一"
    Press();
    Frame();
    Release();
    EXPECT_EQ(Shown(words), "一");
    Run(0.05);
    EXPECT_EQ(Shown(words), "一二三四五");
    EXPECT_EQ(Started().size(), 2u);
    Run(0.3);
    EXPECT_TRUE(Started().empty());

    Press();
    Frame();  // the press is this frame's
    Type(words, "立刻全部");
    EXPECT_EQ(Shown(words), "立刻全部");
    Release();
    Run(0.3);
    EXPECT_EQ(Shown(words), "立刻全部");
    EXPECT_TRUE(Started().empty());
}

// Stop leaves the text as far as it was typed and ends the input check too.
TEST_F(TypeWordsTest, StopLeavesTheTypedPart) {
    UITypeWords& words = MakeTypeWords();
    Type(words, "一二三四");
    Run(0.1);
    words.Stop();
    Run(0.3);
    EXPECT_EQ(Shown(words), "一二");
    Press();
    Frame();
    Release();
    EXPECT_FALSE(words.inputDown);
}

}  // namespace
}  // namespace Brevant::UI::Effect
