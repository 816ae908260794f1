/*
 * Checks the starting value and that nested scopes unwind in reverse order, each putting back what
 * it found.
 */
#include "platform/net/NetworkReachability.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(NetworkReachabilityTest, DefaultsToLocalNetworkAndScopedSettingRestores) {
    // Holds only while no earlier code in the process has left another value set.
    EXPECT_EQ(GetNetworkReachability(), NetworkReachability::LocalNetwork);
    {
        ScopedNetworkReachability none(NetworkReachability::None);
        EXPECT_EQ(GetNetworkReachability(), NetworkReachability::None);
        {
            ScopedNetworkReachability carrier(NetworkReachability::Carrier);
            EXPECT_EQ(GetNetworkReachability(), NetworkReachability::Carrier);
        }
        EXPECT_EQ(GetNetworkReachability(), NetworkReachability::None);
    }
    EXPECT_EQ(GetNetworkReachability(), NetworkReachability::LocalNetwork);
}

}  // namespace
}  // namespace Engine
