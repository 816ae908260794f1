// The message window's model factory: the message's kind and side alone pick the cell, an image
// clue not marked as a clue shows as a plain picture, and a message without a cell makes none.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "definitions/configs/Clues.h"
#include "definitions/configs/ContactConfigs.h"
#include "logic/chat/ChatMessage.h"
#include "ui/vornchat/ChatWindow.h"

namespace Brevant::UI::VornChat::Chat {
namespace {

namespace BLChat = BusinessLogic::VornChat::Chat;

TEST(ChatModelFactoryTest, EachKindAndSideHasItsCell) {
    Config::ContactConfig player, contact;
    Config::TextClue textClue;
    Config::ImageClue clue, plain;
    clue.IsClue = true;
    plain.IsClue = false;

    using Make = std::function<std::shared_ptr<BLChat::ChatMessage>()>;
    auto text = [] { return std::make_shared<BLChat::ChatTextMessage>(); };
    auto image = [] { return std::make_shared<BLChat::ChatImageMessage>(); };
    auto textClueMessage = [&] {
        auto m = std::make_shared<BLChat::ChatTextClueMessage>();
        m->Text = &textClue;
        return m;
    };
    auto imageClue = [&](const Config::ImageClue* pic) {
        return [pic] {
            auto m = std::make_shared<BLChat::ChatImageClueMessage>();
            m->Pic = pic;
            return m;
        };
    };
    struct Case {
        const char* what;
        Make make;
        bool fromPlayer;
        std::string model;
    };
    const Case cases[] = {
        {"end", [] { return std::make_shared<BLChat::ChatEndMessage>(); }, false, "UIChatEndModel"},
        {"text", text, false, "UIChatTextNpcModel"},
        {"text", text, true, "UIChatTextPlayerModel"},
        {"text clue", textClueMessage, false, "UIChatTextClueNpcModel"},
        {"text clue", textClueMessage, true, "UIChatTextCluePlayerModel"},
        {"image", image, false, "UIChatImageNpcModel"},
        {"image", image, true, "UIChatImagePlayerModel"},
        {"image clue", imageClue(&clue), false, "UIChatImageClueNpcModel"},
        {"image clue", imageClue(&clue), true, "UIChatImageCluePlayerModel"},
        {"image clue off", imageClue(&plain), false, "UIChatImageNpcModel"},
        {"image clue off", imageClue(&plain), true, "UIChatImagePlayerModel"},
        {"image clue without picture", imageClue(nullptr), true, "UIChatImagePlayerModel"},
    };
    const UIChatModelFactory factory;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.fromPlayer ? " (player)" : " (contact)"));
        std::shared_ptr<BLChat::ChatMessage> message = c.make();
        message->Speaker = c.fromPlayer ? &player : &contact;
        std::shared_ptr<UIChatModel> model = factory.CreateModel(message, &player);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetType().Name(), c.model);
        EXPECT_EQ(model->Message(), message.get());
    }

    // A message of a kind without a cell, no message, and a line with no speaker at all (the
    // contact's side, never the player's even without an instigator).
    EXPECT_EQ(factory.CreateModel(std::make_shared<BLChat::ChatMessage>(), &player), nullptr);
    EXPECT_EQ(factory.CreateModel(nullptr, &player), nullptr);
    auto unspoken = text();
    EXPECT_EQ(factory.CreateModel(unspoken, nullptr)->GetType().Name(), "UIChatTextNpcModel");
}

}  // namespace
}  // namespace Brevant::UI::VornChat::Chat
