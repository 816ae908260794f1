/*
 * Hands out a stored counter's current value and saves the next one, so a missing key returns
 * `start` and saves `start` plus `step`.
 */
#include "framework/extensions/PlayerPrefsEx.h"

#include "framework/collections/Collections.h"

namespace TK::Extensions {

int PlayerPrefsEx::AccumGetInt(std::string_view key, int start, int step, Engine::Prefs& prefs) {
    const int current = prefs.HasKey(key) ? prefs.GetInt(key, start) : start;
    prefs.SetInt(key, GameBase::WrapAdd(current, step));
    return current;
}

}  // namespace TK::Extensions
