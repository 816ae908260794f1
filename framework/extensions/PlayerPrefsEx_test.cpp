/*
 * Runs the typed preference helpers against a private store, covering missing keys, flags and the
 * running counter.
 */
#include "framework/extensions/PlayerPrefsEx.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace TK::Extensions {
namespace {

TEST(PlayerPrefsExTest, FlagsFallbacksAndAccumulation) {
    Engine::Prefs prefs(std::filesystem::temp_directory_path() / "fwcore-prefs-never-written.json");
    // Clears anything loaded from the path, since the fallback checks need the keys to be missing.
    prefs.DeleteAll();
    EXPECT_TRUE(PlayerPrefsEx::GetBool("flag", true, prefs));
    prefs.SetInt("flag", 2);
    EXPECT_FALSE(PlayerPrefsEx::GetBool("flag", true, prefs));  // only 1 is true
    PlayerPrefsEx::SetBool("flag", true, prefs);
    EXPECT_TRUE(PlayerPrefsEx::GetBool("flag", false, prefs));
    EXPECT_EQ(prefs.GetInt("flag"), 1);

    EXPECT_EQ(PlayerPrefsEx::GetInt("n", 4, prefs), 4);
    EXPECT_FLOAT_EQ(PlayerPrefsEx::GetFloat("f", 1.5f, prefs), 1.5f);
    EXPECT_EQ(PlayerPrefsEx::GetString("s", "fallback", prefs), "fallback");

    // The key is missing, so 5 is returned and 5 + 2 = 7 stored; the second call ignores `start`,
    // returns 7 and stores 9.
    EXPECT_EQ(PlayerPrefsEx::AccumGetInt("count", 5, 2, prefs), 5);
    EXPECT_EQ(prefs.GetInt("count"), 7);
    EXPECT_EQ(PlayerPrefsEx::AccumGetInt("count", 5, 2, prefs), 7);
    EXPECT_EQ(prefs.GetInt("count"), 9);
}

}  // namespace
}  // namespace TK::Extensions
