// The local publisher service on its own: what it refuses, what it keeps across restarts,
// and that nothing secret reaches its files or the log.
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "online/server/Database.h"
#include "online/server/PublisherServer.h"
#include "online/server/ServiceLayout.h"
#include "online/server/ServiceParts.h"
#include "online/server/TokenStore.h"
#include "online/testing/OnlineFixture.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/Json.h"
#include "platform/io/JsonValue.h"

namespace Brevant::Support {
namespace {

class PublisherServiceTest : public Testing::OnlineFixture {
protected:
    std::unique_ptr<httplib::SSLClient> Client() {
        auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", server->Port());
        client->set_ca_cert_path(server->CaFile().c_str());
        client->enable_server_certificate_verification(true);
        client->set_connection_timeout(5, 0);
        client->set_read_timeout(5, 0);
        return client;
    }
    int Post(const std::string& path, const std::string& body, const char* type = "application/json") {
        auto client = Client();
        auto reply = client->Post(path.c_str(), body, type);
        return reply ? reply->status : -1;
    }
};

TEST_F(PublisherServiceTest, BadRequestsNameTheField) {
    const std::string send = "/account/api/v1/verify-codes/send";
    // The archive body is read before its token: a malformed one is refused whoever sends it.
    const std::string archive = "/archive/api/v1/archives";
    const auto archiveBody = [](const std::string& appId, const std::string& appName, const std::string& body) {
        const std::string id(32, 'a');
        return R"({"userId":")" + id + R"(","platformId":")" + id + R"(","appId":")" + appId + R"(","appName":")" +
               appName + R"(","body":")" + body + R"("})";
    };
    struct Case {
        std::string path, body;
        int status;
        std::string field;
    } cases[] = {
        {send, R"({"phoneNumber":"1380000000"})", 400, "phoneNumber"},
        {send, R"({"phoneNumber":13800000000})", 400, "phoneNumber"},
        {send, R"({"phoneNumber":"13800000000","extra":1})", 400, "extra"},
        {send, R"({"phoneNumber":"13800000000")", 400, "body"},
        {"/account/api/v1/refresh-tokens", R"({"refreshToken":"abc","appId":"vosk"})", 400, "refreshToken"},
        {"/account/api/v1/refresh-tokens", R"({"refreshToken":")" + std::string(64, 'a') + R"(","appId":"other"})", 400, "appId"},
        {"/account/api/v1/refresh-tokens", R"({"refreshToken":")" + std::string(64, 'a') + R"(","appId":"vosk"})", 401, "invalid refresh token"},
        {"/account/api/v1/halvo-users/..%2F..%2Fadmin/change-password", R"({"verifyCode":"1234","newPassword":"abcdefg"})", 400, "phoneNumber"},
        {archive, archiveBody("vosk", "other", "AAAA"), 400, "appName"},
        {archive, archiveBody("other", "vosk", "AAAA"), 400, "appId"},
        {archive, archiveBody("vosk", "vosk", ""), 400, "body"},
        {archive, archiveBody("vosk", "vosk", "AAA"), 400, "body"},
        {archive, archiveBody("vosk", "vosk", "AA=A"), 400, "body"},
        {archive, archiveBody("vosk", "vosk", "AA!A"), 400, "body"},
        {archive, archiveBody("vosk", "vosk", std::string((12u << 20) + 4, 'A')), 400, "body"},
        {"/account/api/v1/nothing", "{}", 404, "path"},
        {"/elsewhere/api/v1/time", "{}", 404, "path"},
    };
    for (const Case& c : cases) {
        auto client = Client();
        auto reply = client->Post(c.path.c_str(), c.body, "application/json");
        ASSERT_TRUE(reply) << c.path;
        EXPECT_EQ(reply->status, c.status) << c.path << " " << c.body;
        EXPECT_NE(reply->body.find(c.field), std::string::npos) << reply->body;
    }
    EXPECT_EQ(Post(send, R"({"phoneNumber":"13800000000"})", "text/plain"), 400);
    EXPECT_EQ(Post(send, std::string(20000, ' ')), 413);
    auto client = Client();
    EXPECT_EQ(client->Get("/account/api/v1/time?x=1")->status, 400);
    EXPECT_EQ(client->Get("/account/api/v1/app-users/12ab/block?appId=vosk")->status, 400);
    EXPECT_EQ(client->Get("/account/api/v1/app-users/100001/block")->status, 400);
    EXPECT_EQ(client->Get("/account/api/v1/app-users/999999/block?appId=vosk")->status, 404);
    EXPECT_EQ(client->Delete("/account/api/v1/time")->status, 405);
}

TEST_F(PublisherServiceTest, AnAccountsRoutesRefuseAMissingOrAnotherAccountsToken) {
    const std::string a = RegisterAccount("13600000011");
    ASSERT_FALSE(a.empty());
    const std::string accessA = session.AccessToken(), starA = session.StarToken(), heartbeatA = session.AccountTokenRaw();
    const std::string b = RegisterAccount("13600000012");
    ASSERT_FALSE(b.empty());
    const std::string accessB = session.AccessToken(), starB = session.StarToken(), heartbeatB = session.AccountTokenRaw();
    const std::string secret = server->Settings().ClientSecret;
    const std::string identity = R"(","userName":"张三","idNum":"110101199003074514"})";
    enum class Token { Access, Star };
    struct Case {
        const char* method;
        std::string path, body;
        Token token;
        int otherAccount;  // the status of another account's token
    } cases[] = {
        {"POST", "/anti-addiction/api/v1/authentication/check?force=true",
         R"({"appId":"vosk","platformId":")" + a + identity, Token::Access, 401},
        {"GET", "/anti-addiction/api/v1/authentication?platformId=" + a, "", Token::Access, 401},
        {"POST", "/realname/tamber/notoken/realname/auth",
         R"({"game_id":"vosk","user_id":")" + a + R"(","game_secret":")" + secret +
             R"(","idname":"张三","idcard":"110101199003074514"})",
         Token::Access, 401},
        {"POST", "/archive/api/v1/archives",
         R"({"userId":")" + a + R"(","platformId":")" + a + R"(","appId":"vosk","appName":"vosk","body":"AAAA"})",
         Token::Star, 403},
        {"GET", "/archive/api/v1/archives?appName=vosk&platformId=" + a, "", Token::Star, 403},
        {"POST", "/redeem/api/v1/user/cdks",
         R"({"code":"NOSUCHCODE","userId":")" + a + R"(","gameId":"vosk","channel":"Halvo","description":""})",
         Token::Star, 403},
    };
    const auto send = [&](const Case& c, const std::string& token) {
        auto client = Client();
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", token);
        auto reply = std::string(c.method) == "GET" ? client->Get(c.path.c_str(), headers)
                                                    : client->Post(c.path.c_str(), headers, c.body, "application/json");
        return reply ? reply->status : -1;
    };
    for (const Case& c : cases) {
        const bool access = c.token == Token::Access;
        EXPECT_EQ(send(c, ""), 401) << c.method << " " << c.path;
        EXPECT_EQ(send(c, access ? starA : accessA), 401) << c.path << ": a token of another kind";
        EXPECT_EQ(send(c, access ? accessB : starB), c.otherAccount) << c.path;
        EXPECT_EQ(send(c, access ? accessA : starA), 200) << c.path;
    }
    // The heartbeat's token is in the query.
    auto client = Client();
    const std::string heartbeat = "/account/api/v1/app-users/heartbeat?appId=vosk&platformId=" + a + "&token=";
    EXPECT_EQ(client->Get((heartbeat + heartbeatB).c_str())->status, 401);
    EXPECT_EQ(client->Get((heartbeat + heartbeatA).c_str())->status, 200);
    // An upload naming another account in its body is refused even with the caller's own token.
    for (const auto& [userId, platformId] : {std::pair{a, b}, std::pair{b, a}}) {
        const std::string body = R"({"userId":")" + userId + R"(","platformId":")" + platformId +
                                 R"(","appId":"vosk","appName":"vosk","body":"AAAA"})";
        auto reply = Client()->Post("/archive/api/v1/archives", {{"Authorization", starA}}, body, "application/json");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 403) << body;
    }
    EXPECT_EQ(server->StoredArchive(b), "");
    // Mail marks take at most 100 ids a call; more are refused whole.
    auto mail = server->SendMail(a, Publisher::SeedMail{"t", "c", "s", "[]", 3});
    ASSERT_TRUE(mail);
    const auto mark = [&](int count) {
        std::string ids = std::to_string(*mail);
        for (int i = 1; i < count; ++i) {
            ids += '-';
            ids += std::to_string(*mail);
        }
        auto reply = Client()->Put(("/mail/api/v1/user/mails/" + ids).c_str(), {{"Authorization", starA}, {"userId", a}},
                                   R"({"gameId":"vosk","channel":"Halvo","read":1})", "application/json");
        return reply && reply->status == 200 ? Engine::ParseJson(reply->body).Value().value("code", -1) : -1;
    };
    EXPECT_EQ(mark(101), 40301);
    EXPECT_EQ(server->MailFlags(*mail), std::make_pair(0, 0));
    EXPECT_EQ(mark(100), 0);
    EXPECT_EQ(server->MailFlags(*mail), std::make_pair(1, 0));
    // The partner routes check the client secret as well.
    for (const char* route : {"/realname/tamber/notoken/realname/auth", "/realname/tamber/notoken/realname/auth/status"}) {
        std::string body = R"({"game_id":"vosk","user_id":")" + a + R"(","game_secret":")" + std::string(32, '0') + R"(")";
        if (std::string_view(route).ends_with("auth")) body += R"(,"idname":"张三","idcard":"110101199003074514")";
        body += "}";
        auto reply = Client()->Post(route, {{"Authorization", accessA}}, body, "application/json");
        ASSERT_TRUE(reply) << route;
        EXPECT_EQ(reply->status, 401) << route;
        EXPECT_NE(reply->body.find("game_secret"), std::string::npos) << reply->body;
    }
}

TEST_F(PublisherServiceTest, MutatedRequestsGetProtocolErrorsOnly) {
    const std::vector<std::pair<std::string, std::string>> seeds = {
        {"/account/api/v1/verify-codes/send", R"({"phoneNumber":"13800000009"})"},
        {"/account/api/v1/app-users/register",
         R"({"channel":"Halvo","phoneNumber":"13800000009","password":"abcdefg1","verifyCode":"123456","appId":"vosk"})"},
        {"/account/api/v1/app-users/login", R"({"channel":"Halvo","phoneNumber":"13800000009","password":"abcdefg1","appId":"vosk"})"},
        {"/account/api/v1/refresh-tokens", R"({"refreshToken":")" + std::string(64, 'b') + R"(","appId":"vosk"})"},
        {"/account/api/v1/halvo-users/13800000009/change-password", R"({"verifyCode":"123456","newPassword":"abcdefg2"})"},
        {"/account/api/v1/app-users/unregister", R"({"refreshToken":")" + std::string(64, 'c') + R"(","appId":"vosk"})"},
    };
    std::mt19937 random(27);
    const std::string alphabet = "{}[]\":,\\0123456789abcdef \x01\xff\xc3\xa9/%.?&=";
    auto client = Client();
    std::set<int> statuses;
    for (int i = 0; i < 300; ++i) {
        auto [path, body] = seeds[random() % seeds.size()];
        std::string* target = random() % 4 == 0 ? &path : &body;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits && !target->empty(); ++e) {
            const std::size_t at = random() % target->size();
            switch (random() % 3) {
                case 0: (*target)[at] = alphabet[random() % alphabet.size()]; break;
                case 1: target->insert(at, 1, alphabet[random() % alphabet.size()]); break;
                default: target->erase(at, 1); break;
            }
        }
        auto reply = client->Post(path.c_str(), body, "application/json");
        if (!reply) continue;  // a path the client itself refuses to send
        statuses.insert(reply->status);
        EXPECT_TRUE(reply->status == 200 || (reply->status >= 400 && reply->status < 500))
            << reply->status << " " << path << " " << body;
    }
    EXPECT_GT(statuses.count(400), 0u);
    auto alive = Client()->Get("/account/api/v1/time");
    ASSERT_TRUE(alive);
    EXPECT_EQ(alive->status, 200);
}

TEST_F(PublisherServiceTest, RestartKeepsAccountsAndNothingSecretIsWritten) {
    Engine::Testing::LogCapture log;
    const std::string password = "pw-Secret-123";
    const std::string id = RegisterAccount("13600000001", password);
    ASSERT_FALSE(id.empty());
    std::vector<std::string> secretsInPlay = {password, session.RefreshTokenRaw(), session.AccountTokenRaw(),
                                              session.AccessToken().substr(7), session.StarToken().substr(7)};
    const std::string code = server->Settings().DevelopmentCode;
    const std::filesystem::path serviceFolder = folder.Path() / "service";
    const auto settingsBefore = Engine::ReadWholeFile(serviceFolder / "settings.json");

    const std::string idNumber = "110101199003074514";
    auto identity = api->RealNameAuth("张三", idNumber);
    Settle(identity);
    ASSERT_EQ(Testing::RejectionCode(identity), 0);

    server->Stop();
    server.reset();
    StartServer();
    MakeClient();
    EXPECT_EQ(server->Settings().DevelopmentCode, code);
    auto login = api->LoginByPhone("13600000001", password);
    Settle(login);
    ASSERT_TRUE(login.IsResolved()) << "the account outlives the restart";
    EXPECT_EQ(session.HalvoUserId(), id);
    // The enciphered identity still opens: the key beside the store was kept, not made anew.
    ASSERT_TRUE(session.SetIdCardNo("110101198001010019"));
    auto query = api->QueryRealNameAuth();
    Settle(query);
    EXPECT_EQ(Testing::RejectionCode(query), 0);
    EXPECT_EQ(session.IdCardNo(), idNumber);
    secretsInPlay.push_back(session.RefreshTokenRaw());
    ASSERT_TRUE(prefs.Save());

    for (const auto& key : {serviceFolder / "pki" / "server.key", serviceFolder / Publisher::Layout::kIdentityKeyFile}) {
        const auto mode = std::filesystem::status(key).permissions();
        EXPECT_EQ(mode & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                  std::filesystem::perms::none)
            << key;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        if (!entry.is_regular_file()) continue;
        const auto text = Engine::ReadWholeFile(entry.path());
        if (!text) continue;
        for (const std::string& secret : secretsInPlay) {
            EXPECT_EQ(text.Value().find(secret), std::string::npos) << entry.path() << " holds a secret";
        }
        if (entry.path().filename() != "settings.json") {
            EXPECT_EQ(text.Value().find("\"" + code + "\""), std::string::npos) << entry.path();
        }
    }
    for (const auto& line : log.Lines()) {
        for (const std::string& secret : secretsInPlay) EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find(code), std::string::npos) << line.message;
    }
}

// A damaged settings file, database or CA in the service's folder is set aside under a name of
// its own (the damaged bytes kept), the service starts fresh with one warning naming it, and a
// client logs in again.
TEST_F(PublisherServiceTest, ADamagedFileIsSetAsideAndTheServiceStartsFresh) {
    const std::filesystem::path serviceFolder = folder.Path() / "service";
    struct Case {
        std::filesystem::path file;
        std::string damage;
        bool accountsKept;
    } cases[] = {
        {Publisher::Layout::kSettingsFile, R"({"developmentCode": "12)", true},
        {Publisher::Layout::kDatabaseFile, std::string(4096, 'x'), false},
        {std::filesystem::path(Publisher::Layout::kCertificateFolder) / Publisher::Layout::kCaFile,
         "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n", true},
        // Its players' logins go with it; the accounts stay.
        {Publisher::TokenStore::ShardFile({}, 3), std::string(4096, 'x'), true},
    };
    int phone = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        ASSERT_FALSE(RegisterAccount("1370000000" + std::to_string(phone++)).empty());
        const std::int64_t accounts = server->AccountCount();
        server->Stop();
        server.reset();
        ASSERT_TRUE(Engine::WriteFileAtomically(serviceFolder / c.file, c.damage));

        Engine::Testing::LogCapture log;
        StartServer();
        ASSERT_TRUE(server);
        ASSERT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
        const std::string warning = log.Lines().front().message;
        const std::string named = c.file.begin()->string();
        EXPECT_NE(warning.find(named + "."), std::string::npos) << warning;
        // The copy set aside holds the damaged bytes.
        std::filesystem::path aside;
        for (const auto& entry : std::filesystem::directory_iterator(serviceFolder)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(named + ".") && name.ends_with(".corrupt")) aside = entry.path();
        }
        ASSERT_FALSE(aside.empty());
        EXPECT_NE(warning.find(aside.string()), std::string::npos) << warning;
        const auto keptFile = std::filesystem::is_directory(aside) ? aside / c.file.filename() : aside;
        EXPECT_EQ(Engine::ReadWholeFile(keptFile).Value(), c.damage);
        std::filesystem::remove_all(aside);
        EXPECT_EQ(server->AccountCount(), c.accountsKept ? accounts : 0);

        MakeClient();
        EXPECT_FALSE(RegisterAccount("1370000000" + std::to_string(phone++)).empty());
        log.Clear();
        server->Stop();
        server.reset();
        StartServer();
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u) << "the new file is whole";
        MakeClient();
    }
}

// Logins stored by a service that kept every token in its one database go on working after the
// tokens moved to their shards, each once: a token whose first digit names another shard is
// still found, spent and replaced.
TEST_F(PublisherServiceTest, LoginsStoredBeforeTheTokensMovedKeepWorking) {
    const std::string platformId = RegisterAccount("13600000002");
    ASSERT_FALSE(platformId.empty());
    const std::string spentWithItsFile = session.RefreshTokenRaw();
    const std::filesystem::path serviceFolder = folder.Path() / "service";
    server->Stop();
    server.reset();

    const std::size_t home = Publisher::TokenStore::ShardOf(platformId);
    const std::string older = std::string(1, "0123456789abcdef"[(home + 1) % Publisher::TokenStore::kShards]) +
                              std::string(63, '7');
    {
        auto db = Publisher::Database::Open(serviceFolder / Publisher::Layout::kDatabaseFile);
        ASSERT_TRUE(db);
        ASSERT_TRUE((*db)->Run("CREATE TABLE tokens (hash TEXT PRIMARY KEY, kind TEXT NOT NULL, platform_id TEXT NOT NULL,"
                               " expires_ms INTEGER NOT NULL) WITHOUT ROWID"));
        ASSERT_TRUE((*db)->Run("INSERT INTO tokens VALUES (?, 'refresh', ?, ?), (?, 'refresh', 'no-such-account', ?)",
                               {Publisher::Sha256Hex(older), platformId, std::int64_t(1) << 60,
                                Publisher::Sha256Hex(std::string(64, 'c')), std::int64_t(1) << 60}));
    }
    for (std::size_t i = 0; i < Publisher::TokenStore::kShards; ++i) {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::path file = Publisher::TokenStore::ShardFile(serviceFolder, i);
            file += suffix;
            std::filesystem::remove(file);
        }
    }
    StartServer();
    ASSERT_TRUE(server);

    auto refresh = [&](const std::string& token) {
        auto reply = Client()->Post("/account/api/v1/refresh-tokens",
                                    R"({"refreshToken":")" + token + R"(","appId":"vosk"})", "application/json");
        if (!reply || reply->status != 200) return std::string();
        auto json = Engine::JsonValue::Parse(reply->body);
        EXPECT_EQ(json->GetString("platformId").Value(), platformId);
        return json->GetString("refreshToken").Value();
    };
    const std::string next = refresh(older);
    ASSERT_FALSE(next.empty());
    EXPECT_TRUE(refresh(older).empty()) << "spent";
    EXPECT_FALSE(refresh(next).empty());
    EXPECT_TRUE(refresh(spentWithItsFile).empty());
    EXPECT_TRUE(refresh(std::string(64, 'c')).empty()) << "a token of no account is left behind";
    auto db = Publisher::Database::Open(serviceFolder / Publisher::Layout::kDatabaseFile);
    ASSERT_TRUE(db);
    EXPECT_TRUE((*db)->Run("SELECT 1 FROM sqlite_master WHERE name = 'tokens'")->empty()) << "the older table is gone";
}

}  // namespace
}  // namespace Brevant::Support
