#pragma once

// Stand in for the publisher's redeem service in a local game: the codes and their rewards are
// read from "redeem.json" in the fixture folder, in the local service's seed form
// ({"redeemCodes": [{"code": "…", "rewards": [{"propId": "108001002", "count": 50}]}]}), and
// answered on a later frame as the service answers: an unknown code is refused with 40401
// "兑换码不存在", a code counts once per run (then 40402 "兑换码已使用"), equal ids are
// merged. Tests script refusals and network errors (ScriptedReplies). Codes are never logged.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "framework/items/ItemParams.h"
#include "online/remoterequest/ICloudArchiveApi.h"
#include "startup/standins/StandInMailApi.h"

namespace Brevant::Installers::StandIns {

class StandInExchangeRewardApi final : public Support::RemoteRequest::IExchangeRewardApi, public ScriptedReplies {
    ENGINE_TYPE(StandInExchangeRewardApi, Support::RemoteRequest::IExchangeRewardApi)
public:
    explicit StandInExchangeRewardApi(std::filesystem::path folder = {}) : folder_(std::move(folder)) {}

    Engine::Promise<std::vector<TK::GameBase::ItemData>> ExchangeReward(const std::string& code) override;

private:
    std::filesystem::path folder_;
    std::set<std::string> used_;
};

}  // namespace Brevant::Installers::StandIns
