/*
 * Redeems codes against a fixture file and a set of codes already used in this run. Each call
 * first takes a scripted answer; only when that says to resolve is the file read, the code looked
 * up and marked as used. The outcome is decided during the call, and only the settling of the
 * promise is put off through Later.
 */
#include "startup/standins/StandInExchangeRewardApi.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

#include "framework/logging/TKLog.h"
#include "platform/io/JsonValue.h"

namespace Brevant::Installers::StandIns {

namespace {

// The rewards of `code` in the fixture, or none when the file does not list it.
std::optional<std::vector<TK::GameBase::ItemData>> RewardsOf(const std::filesystem::path& folder, const std::string& code) {
    std::ifstream in(folder / "redeem.json", std::ios::binary);
    if (folder.empty() || !in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    auto fixture = Engine::JsonValue::Parse(text.str());
    // A file that cannot be parsed ends like an unlisted code for the caller; only the warning
    // tells them apart.
    if (!fixture) {
        TK::TKLog::LogWarning("[StandInExchangeRewardApi]redeem.json unreadable: " + fixture.GetError().Message());
        return std::nullopt;
    }
    auto codes = fixture->GetArray("redeemCodes");
    if (!codes) return std::nullopt;
    for (const Engine::JsonValue& entry : codes->Elements()) {
        auto listed = entry.GetString("code");
        // The first entry with the code decides; later duplicates are not reached.
        if (!listed || *listed != code) continue;
        std::vector<TK::GameBase::ItemData> rewards;
        auto list = entry.GetArray("rewards");
        // A listed code without a rewards array is still valid: it gives an empty list and is not
        // refused as unknown.
        if (!list) return rewards;
        for (const Engine::JsonValue& reward : list->Elements()) {
            auto prop = reward.GetString("propId");
            auto count = reward.GetInt32("count");
            std::int32_t id = 0;
            // The id arrives as text and is parsed to a number. A reward with a missing field, no
            // leading number or an id beyond 32 bits is skipped, and the others still count.
            if (!prop || !count || std::from_chars(prop->data(), prop->data() + prop->size(), id).ec != std::errc()) continue;
            // Two entries of "108001002" with counts 20 and 30 become one item with Num 50, at the
            // place of the first.
            auto same = std::find_if(rewards.begin(), rewards.end(), [id](const auto& r) { return r.ItemId == id; });
            if (same != rewards.end()) {
                same->Num += *count;
            } else {
                TK::GameBase::ItemData data;
                data.ItemId = id;
                data.Num = *count;
                rewards.push_back(data);
            }
        }
        return rewards;
    }
    return std::nullopt;
}

}  // namespace

Engine::Promise<std::vector<TK::GameBase::ItemData>> StandInExchangeRewardApi::ExchangeReward(const std::string& code) {
    using Rewards = std::vector<TK::GameBase::ItemData>;
    // Taken before anything else, so a scripted rejection or silence leaves the code unused and a
    // retry can still redeem it.
    const ScriptedAnswer answer = Next();
    Engine::Promise<Rewards> promise;
    if (answer.kind == ScriptedAnswer::Kind::Never) return promise;
    if (answer.kind == ScriptedAnswer::Kind::Reject) {
        Later([promise, error = Engine::CodedError(answer.code, answer.message)] { promise.Reject(error); });
        return promise;
    }
    std::optional<Rewards> rewards = RewardsOf(folder_, code);
    if (!rewards) {
        Later([promise] { promise.Reject(Engine::CodedError(40401, "兑换码不存在")); });
    } else if (!used_.insert(code).second) {
        Later([promise] { promise.Reject(Engine::CodedError(40402, "兑换码已使用")); });
    } else {
        Later([promise, rewards = std::move(*rewards)] { promise.Resolve(rewards); });
    }
    return promise;
}

}  // namespace Brevant::Installers::StandIns
