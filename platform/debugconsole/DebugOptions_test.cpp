/*
 * Tests the options registry without any UI: options are added by a source through a builder,
 * reached by category and label, and removed when the source's registration is released. Values go
 * in and out as text, so the checks compare both the text read back and the variable behind it.
 */
#include "platform/debugconsole/DebugOptions.h"

#if GAME_DEVELOPER_BUILD

#include <optional>

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(DebugOptionsTest, SourcesAddCategorisedOptionsThatArePressedEditedAndRemovedWithThem) {
    DebugOptionsRegistry registry;
    // These come before the registration because its callbacks hold references to them.
    int pressed = 0, itemId = 0, nick = 0;
    bool canSave = true;
    std::string note;
    auto game = registry.Add([&](DebugOptionsRegistry::Builder& b) {
        b.Action("Game", "10倍速", [&] { ++pressed; })
            .Number("Inventory", "物品Id", [&] { return double(itemId); }, [&](double v) { itemId = int(v); })
            .Toggle("Mode", "退出可以保存", [&] { return canSave; }, [&](bool v) { canSave = v; })
            .Text("Game", "备注", [&] { return note; }, [&](const std::string& v) { note = v; })
            .Enumeration("属性", "联系人", {"None", "周明轩"}, [&] { return nick; }, [&](int v) { nick = v; });
    });
    // Categories come in the order they are first named, and the second Game option joins the
    // first.
    EXPECT_EQ(registry.Categories(), (std::vector<std::string>{"Game", "Inventory", "Mode", "属性"}));
    EXPECT_EQ(registry.OptionsIn("Game").size(), 2u);

    EXPECT_TRUE(registry.Press("Game", "10倍速"));
    EXPECT_FALSE(registry.Press("Inventory", "物品Id")) << "a field is not a button";
    EXPECT_EQ(pressed, 1);

    struct Case {
        const char* category;
        const char* label;
        const char* value;
        bool accepted;
        const char* readBack;
    };
    // The cases build on each other: a refused value must read back as the one accepted before it.
    // A number has to be valid as a whole, so 12abc is refused and not cut to 12, and an
    // enumeration takes a member's name.
    const Case cases[] = {
        {"Inventory", "物品Id", "108002001", true, "108002001"},
        {"Inventory", "物品Id", "12abc", false, "108002001"},
        {"Mode", "退出可以保存", "False", true, "False"},
        {"Mode", "退出可以保存", "maybe", false, "False"},
        {"Game", "备注", "你好", true, "你好"},
        {"属性", "联系人", "周明轩", true, "周明轩"},
        {"属性", "联系人", "nobody", false, "周明轩"},
        {"Nowhere", "x", "1", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(registry.SetValue(c.category, c.label, c.value), c.accepted) << c.label << " " << c.value;
        EXPECT_EQ(registry.GetValue(c.category, c.label), c.readBack) << c.label;
    }
    EXPECT_EQ(itemId, 108002001);
    EXPECT_FALSE(canSave);
    EXPECT_EQ(nick, 1);
    // The enumeration has members 0 and 1 only; an index outside them is shown as the number
    // itself.
    nick = 7;
    EXPECT_EQ(registry.GetValue("属性", "联系人"), "7");

    auto other = registry.Add([](DebugOptionsRegistry::Builder& b) { b.Action("Other", "Go", [] {}); });
    // Releasing one source takes its four categories away together and leaves the other source's
    // option in place.
    game.Release();
    EXPECT_EQ(registry.Categories(), (std::vector<std::string>{"Other"}));
}

// A registration that outlives its registry reaches nothing when released, not even a new
// registry made in the same place (whose first source has the same owner number).
TEST(DebugOptionsTest, ARegistrationOutlivingItsRegistryLeavesTheNextOneAlone) {
    auto add = [](DebugOptionsRegistry::Builder& b) { b.Action("A", "B", [] {}); };
    // An optional builds its value inside its own storage, so the second registry gets the same
    // address as the first. An address alone could not tell them apart.
    std::optional<DebugOptionsRegistry> registry;
    registry.emplace();
    DebugOptionsRegistration stale = registry->Add(add);
    registry.reset();
    registry.emplace();
    DebugOptionsRegistration current = registry->Add(add);
    stale.Release();
    EXPECT_EQ(registry->OptionsIn("A").size(), 1u);
    // The current registration must still work after the stale one was released, so the count goes
    // from 1 to 0.
    current.Release();
    EXPECT_TRUE(registry->OptionsIn("A").empty());
}

}  // namespace
}  // namespace Engine

#endif
