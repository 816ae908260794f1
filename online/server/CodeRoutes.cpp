// Redeem codes.
#include "online/server/PublisherServer.h"

#include "online/server/ServiceParts.h"

namespace Publisher {

namespace {

bool IsRedeemCode(std::string_view text) {
    return !text.empty() && text.size() <= 64 && AllOf(text, ::isalnum);
}

bool IsDescription(std::string_view text) {
    return text.size() <= 256;
}

bool IsItemIdText(std::string_view text) {
    return text.size() == 9 && AllOf(text, ::isdigit) && text[0] != '0';
}

}  // namespace

PublisherServer::Reply PublisherServer::Redeem(const httplib::Request& request) {
    auto body = ReadBody<PublisherWire::RedeemRequest>(request, {{"code", IsRedeemCode},
                                                                 {"userId", IsPlatformId},
                                                                 {"gameId", IsAppId},
                                                                 {"channel", IsChannelName},
                                                                 {"description", IsDescription}});
    if (!body) return Reply::Bad(body.GetError().Message());
    std::lock_guard lock(dbMutex_);
    if (auto refused = RefuseCaller(request, "archive", {body->userId}, "userId")) return *refused;
    const std::string hash = Sha256Hex(body->code);
    const auto refuse = [](const char* code, const char* message) {
        PublisherWire::RedeemReply reply;
        reply.code = code;
        reply.message = message;
        return Reply::Ok(WriteReply(reply));
    };
    auto rows = db_->Run("SELECT rewards FROM redeem_codes WHERE code_hash = ?", {hash});
    if (!rows) return Reply::Fail(500, 500, "database");
    if (rows->empty()) return refuse("40401", "兑换码不存在");
    // A code counts once per account.
    auto claimed =
        db_->Run("INSERT OR IGNORE INTO redemptions (code_hash, platform_id) VALUES (?, ?)", {hash, body->userId});
    if (!claimed) return Reply::Fail(500, 500, "database");
    if (db_->Changes() == 0) return refuse("40402", "兑换码已使用");
    // The rewards are kept as the reply's own list.
    PublisherWire::RedeemReply reply;
    reply.code = "0";
    reply.message = "ok";
    if (auto stored = Engine::JsonValue::Parse(Text(rows->front()[0]))) {
        // Older databases keep the bare list.
        Engine::Json form = stored->Raw();
        if (form.is_array()) form = Engine::Json{{"code", "0"}, {"message", "ok"}, {"body", stored->Raw()}};
        if (auto rewards = PublisherWire::Read<PublisherWire::RedeemReply>(Engine::JsonValue::FromJson(std::move(form)))) {
            reply.body = std::move(rewards->body);
        }
    }
    return Reply::Ok(WriteReply(reply));
}

Engine::Status PublisherServer::SeedRedeem(const SeedRedeemCode& code) {
    if (!IsRedeemCode(code.Code)) return Engine::Error("bad redeem code");
    PublisherWire::RedeemReply rewards;
    rewards.code = "0";
    rewards.message = "ok";
    for (const auto& [id, count] : code.Rewards) {
        if (!IsItemIdText(id) || count <= 0) return Engine::Error("bad redeem reward");
        rewards.body.push_back(PublisherWire::Reward{id, count});
    }
    std::lock_guard lock(dbMutex_);
    ENGINE_TRY(auto rows, db_->Run("INSERT INTO redeem_codes (code_hash, rewards) VALUES (?, ?)"
                                   " ON CONFLICT(code_hash) DO UPDATE SET rewards = excluded.rewards",
                                   {Sha256Hex(code.Code), WriteReply(rewards)}));
    (void)rows;
    return {};
}

}  // namespace Publisher
