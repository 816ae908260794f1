// The header of a timeline reply over the sample story's contacts: who shows as "[匿名]" and
// the anonymous name (the player, when the post's publisher or the other party is followed
// anonymously), that a reply between two contacts never does, the name colour of the current
// theme, and the header's length as the clue offset (markup included).

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "definitions/configs/TimelineConfigs.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/app/VornChatAppTheme.h"
#include "logic/chat/ChatSessionBase.h"
#include "logic/contact/ItemContact.h"
#include "platform/core/Utf16.h"
#include "platform/scene/GameObject.h"
#include "startup/testing/GameSession.h"
#include "ui/vornchat/Theme.h"
#include "ui/vornchat/TimelineReplyComposer.h"

namespace Brevant::Installers {
namespace {

namespace BL = BusinessLogic;
using BL::VornChat::Timeline::UITimelineReplyComposer;
using Defined::VornChatTheme;

// By the headers expected below, kA shows as 周明轩 and kB as 莉薇娅, while kPlayer shows as 我 or, when
// anonymous, as 匿名用户.
constexpr std::int32_t kA = 102001001, kB = 102001002, kPlayer = 102003001;

class TimelineReplyHeaderTest : public Testing::GameSessionTest {};

TEST_F(TimelineReplyHeaderTest, ThePlayerIsAnonymousOnlyUnderAFollowedPublisherOrParty) {
    Testing::GameSession& game = Open({});
    ASSERT_TRUE(game.Opened());
    auto& items = game.Resolve<TK::GameBase::IItemUpdater>();
    // A theme local to the test, so switching it further down goes through this object alone; the
    // setting is constructed over it and the factory is given the setting's address, so both must
    // stay alive while composers are in use.
    BL::App::Theme::VornChatAppTheme theme;
    Engine::GameObject& holder = Engine::GameObject::Create("ReplySetting");
    auto& setting = holder.AddComponent<UI::VornChat::Theme::UIVornChatThemeTimelineReplySetting>();
    setting.Construct(theme);
    // One colour per theme, chosen to differ so that a header shows which entry was used; alpha
    // 0xFF gives the trailing FF in the expected tags.
    setting.settings = {{VornChatTheme::Normal, Engine::Color32{0x2E, 0x86, 0xDE, 0xFF}.ToColor()},
                        {VornChatTheme::Anonymous, Engine::Color32{0x9B, 0x59, 0xB6, 0xFF}.ToColor()}};
    UITimelineReplyComposer::Factory factory(items, game.Resolve<BL::VornChat::Chat::ChatEnvironment>(), &setting);

    auto* a = items.GetOrUnlockItem<BL::VornChat::Contact::ItemContact>(kA);
    auto* b = items.GetOrUnlockItem<BL::VornChat::Contact::ItemContact>(kB);
    ASSERT_TRUE(a && b);
    const auto contact = [&](std::int32_t id) { return game.Configs().GetConfig<Config::ContactConfig>(id); };
    // Builds a post and a reply holding just the contacts the header needs, and runs them through
    // a fresh composer. The text is taken into a string of its own before Dispose, so the result
    // doesn't depend on the composer afterwards.
    auto header = [&](std::int32_t publisher, std::int32_t sender, std::int32_t receiver) {
        Config::TimelineConfig post;
        post.Publisher.SetTarget(contact(publisher));
        Config::ReplyTextConfig reply;
        reply.Sender.SetTarget(contact(sender));
        reply.Receiver.SetTarget(contact(receiver));
        UITimelineReplyComposer* composer = factory.Create();
        composer->Compose(&post, &reply);
        std::string text = composer->ToString();
        composer->Dispose();
        return text;
    };
    const std::string blue = "<color=#2E86DEFF>", end = "</color>";
    const auto c = [&](const std::string& name) { return blue + name + end; };
    struct Case {
        const char* what;
        bool followA, followB;
        std::int32_t publisher, sender, receiver;
        std::string header;
    };
    // The tag and the anonymous name each sit in their own colour span, while 回复 and the colon
    // stay outside. In the second case B is the publisher and is followed, so the player's 我
    // becomes [匿名] plus 匿名用户, although A, who is answered, is not followed. The last case follows
    // both contacts, yet neither side is the player, so both real names stay.
    const Case cases[] = {
        {"nobody followed", false, false, kB, kPlayer, kA, c("我") + "回复" + c("周明轩") + ":"},
        {"publisher followed, player sends", false, true, kB, kPlayer, kA,
         c("[匿名]") + c("匿名用户") + "回复" + c("周明轩") + ":"},
        {"receiver followed, player sends", true, false, kB, kPlayer, kA,
         c("[匿名]") + c("匿名用户") + "回复" + c("周明轩") + ":"},
        {"publisher followed, player answered", false, true, kB, kA, kPlayer,
         c("周明轩") + "回复" + c("[匿名]") + c("匿名用户") + ":"},
        {"between two contacts, both followed", true, true, kB, kA, kB, c("周明轩") + "回复" + c("莉薇娅") + ":"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Both flags are written for each case because the two contact items are shared by the
        // whole table, and a flag left from the case before would change the header.
        a->IsFollowingAnonymously = k.followA;
        b->IsFollowingAnonymously = k.followB;
        EXPECT_EQ(header(k.publisher, k.sender, k.receiver), k.header);
    }

    // The colour follows the theme; the length counts the markup in UTF-16 units.
    a->IsFollowingAnonymously = b->IsFollowingAnonymously = false;
    // The factory and setting stay the same, so the purple header shows that the colour is looked
    // up after the switch rather than fixed when they were built.
    theme.Set(VornChatTheme::Anonymous);
    const std::string purple = header(kB, kA, kB);
    EXPECT_EQ(purple, "<color=#9B59B6FF>周明轩</color>回复<color=#9B59B6FF>莉薇娅</color>:");
    Config::ReplyTextConfig reply;
    reply.Sender.SetTarget(contact(kA));
    reply.Receiver.SetTarget(contact(kB));
    UITimelineReplyComposer* composer = factory.Create();
    // Composed with no post, and the length still has to match the header made with one. Each name
    // carries 17 units of opening tag and 8 of closing tag, so the total is 2 * 25 + 3 + 3 + 2 + 1
    // = 59 units; counting UTF-8 bytes would give 75.
    composer->Compose(nullptr, &reply);
    EXPECT_EQ(composer->Length(), Engine::Utf16::Length(purple));
    composer->Dispose();
    Engine::DestroyImmediate(holder);
}

}  // namespace
}  // namespace Brevant::Installers
