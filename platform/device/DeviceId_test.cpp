/*
 * Checks when the device id is made, kept and replaced, first over in-memory stores that count
 * their saves and can be told to fail, then over real preferences in a temporary folder.
 */
#include "platform/device/DeviceId.h"

#include <gtest/gtest.h>

#include "platform/app/Prefs.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/device/MemoryKeyValueStore.h"
#include "platform/device/PrefsKeyValueStore.h"
#include "platform/device/testing/TempFolder.h"

namespace Engine {
namespace {

TEST(DeviceId, IsMadeOnceKeptAndReplacedOnlyWhenMalformed) {
    MemoryKeyValueStore store;
    const std::string id = DeviceId::Get(store);
    EXPECT_TRUE(DeviceId::IsWellFormed(id)) << id;
    EXPECT_EQ(store.SaveCount(), 1);
    EXPECT_EQ(DeviceId::Get(store), id);
    EXPECT_EQ(store.SaveCount(), 1) << "a known id is not saved again";

    MemoryKeyValueStore other;
    EXPECT_NE(DeviceId::Get(other), id) << "each install has its own";

    Testing::LogCapture log;
    // Has the wrong length and letters outside a to f, so the next Get must replace it and warn.
    store.SetString(DeviceId::kPrefsKey, "not-an-id");
    const std::string replaced = DeviceId::Get(store);
    EXPECT_TRUE(DeviceId::IsWellFormed(replaced));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "malformed"));

    MemoryKeyValueStore failing;
    failing.SetFailSaves(true);
    const std::string unsaved = DeviceId::Get(failing);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not be saved"));
    EXPECT_EQ(DeviceId::Get(failing), unsaved) << "kept in the store for its next save";
}

TEST(DeviceId, IsStableAcrossRestarts) {
    Testing::TempFolder folder;
    std::string first;
    {
        // The inner scope ends the first Prefs before the second is made, so the id can reach the
        // second one only through the file.
        Prefs prefs(folder / Prefs::kFileName);
        PrefsKeyValueStore store(prefs);
        first = DeviceId::Get(store);
    }  // no explicit save by the caller: Get saved it
    Prefs restarted(folder / Prefs::kFileName);
    PrefsKeyValueStore store(restarted);
    EXPECT_EQ(DeviceId::Get(store), first);
}

}  // namespace
}  // namespace Engine
