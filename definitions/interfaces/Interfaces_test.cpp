/*
 * Checks the service interfaces as types, without an implementation or a call to any of them. One
 * test asserts at compile time that each is abstract, then compares its reflected name with the
 * literal text expected.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "definitions/interfaces/IAdsController.h"
#include "definitions/interfaces/IAdsPlayer.h"
#include "definitions/interfaces/IIdCardVerify.h"
#include "definitions/interfaces/IMailApi.h"
#include "definitions/interfaces/IPatchOperation.h"
#include "definitions/interfaces/IQueryNoticeApi.h"
#include "definitions/interfaces/IServerTimeApi.h"

namespace Brevant::Defined::Interfaces {
namespace {

// The services are bound in the container by these interfaces, which the reflection must name.
TEST(ServiceInterfacesTest, AreAbstractAndDescribed) {
    // Evaluated by the compiler: an interface whose last pure virtual gains a body stops the build
    // here, before a test runs.
    static_assert(std::is_abstract_v<IServerTimeApi> && std::is_abstract_v<IMailApi> &&
                  std::is_abstract_v<IQueryNoticeApi> && std::is_abstract_v<IIdCardVerify> &&
                  std::is_abstract_v<IPatchOperation> && std::is_abstract_v<IAdsPlayer> &&
                  std::is_abstract_v<IAdsController>);
    const char* names[] = {
        Engine::TypeName<IServerTimeApi>().c_str(), Engine::TypeName<IMailApi>().c_str(),
        Engine::TypeName<IQueryNoticeApi>().c_str(), Engine::TypeName<IIdCardVerify>().c_str(),
        Engine::TypeName<IPatchOperation>().c_str(), Engine::TypeName<IAdsPlayer>().c_str(),
        Engine::TypeName<IAdsController>().c_str(),
    };
    const char* expected[] = {"IServerTimeApi",  "IMailApi",   "IQueryNoticeApi", "IIdCardVerify",
                              "IPatchOperation", "IAdsPlayer", "IAdsController"};
    // The two arrays pair up by index and the loop is bounded by names alone, so a new interface
    // needs its entry at the same position in both.
    for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_STREQ(names[i], expected[i]);
}

}  // namespace
}  // namespace Brevant::Defined::Interfaces
