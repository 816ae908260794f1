/*
 * Pins down how versions compare, which texts are refused, what the container hands out as the
 * version, and how unique ids run on across generators.
 */
#include "logic/version/GameVersion.h"

#include <gtest/gtest.h>

#include "logic/uniqueid/UniqueIdGenerator.h"
#include "logic/version/GameVersionBindings.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::Version {
namespace {

TEST(GameVersionTest, ComparesAsDottedVersions) {
    const GameVersion game("1.2.3");
    struct Case {
        const char* other;
        // The expected CompareTo result, -1 when 1.2.3 is the older. Parts compare as numbers, so
        // 1.10.0 is newer (10 against 2) and 01.02.03 is equal; a part left out ranks below a
        // written 0, so 1.2.3 is older than 1.2.3.0.
        int sign;
    } cases[] = {
        {"1.2.3", 0}, {"1.10.0", -1}, {"1.2", 1},     {"1.2.3.0", -1}, {"1.2.4", -1},
        {"0.9.9", 1}, {"2.0", -1},    {"1.2.2.9", 1}, {"01.02.03", 0},
    };
    for (const Case& c : cases) {
        Engine::Result<int> result = game.CompareTo(c.other);
        ASSERT_TRUE(result.Ok()) << c.other;
        EXPECT_EQ(result.Value(), c.sign) << c.other;
    }
}

TEST(GameVersionTest, AMalformedVersionIsAnErrorNamingIt) {
    const GameVersion game("1.2.3");
    // One part, five parts, an empty part, a letter, a space, a sign and a number beyond 32 bits
    // are each refused.
    for (const char* other : {"", "1", "1.x", "1.2.3.4.5", "v1.2", "1..2", " 1.2", "-1.2", "99999999999.1"}) {
        Engine::Result<int> result = game.CompareTo(other);
        ASSERT_FALSE(result.Ok()) << other;
        EXPECT_NE(result.ErrorText().find(std::string("'") + other + "'"), std::string_view::npos)
            << result.ErrorText();
    }
    // The receiver's own text is checked too: the argument is valid here, so the error names
    // 'dev'.
    Engine::Result<int> own = GameVersion("dev").CompareTo("1.0");
    ASSERT_FALSE(own.Ok());
    EXPECT_NE(own.ErrorText().find("'dev'"), std::string_view::npos);
}

TEST(GameVersionTest, TheBoundVersionIsThisBuildsVersion) {
    Engine::Container container;
    InstallGameVersionBindings(container);
    container.Start();
    auto& version = container.Resolve<Defined::Interfaces::IGameVersion>();
    EXPECT_EQ(version.Version(), GAME_VERSION_TEXT);
    EXPECT_EQ(version.CompareTo(GAME_VERSION_TEXT).Value(), 0);
}

TEST(UniqueIdGeneratorTest, CountsUpFromItsStartAcrossInstances) {
    UniqueId::UniqueIdGenerator a, b;
    // Ids taken earlier in the process move the counter, so only the steps from the first id are
    // exact.
    const std::int32_t first = a.Generate();
    EXPECT_GT(first, UniqueId::UniqueIdGenerator::kStart);
    EXPECT_EQ(b.Generate(), first + 1);
    EXPECT_EQ(a.Generate(), first + 2);
}

}  // namespace
}  // namespace Brevant::BusinessLogic::Version
