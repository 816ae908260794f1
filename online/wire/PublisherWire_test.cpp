#include "online/wire/PublisherWire.h"

#include <gtest/gtest.h>

#include "platform/io/JsonWriter.h"

namespace PublisherWire {
namespace {

// A body the service writes reads back the same on the client; a body lacking a described
// member (nested ones too), holding it as null or of another JSON type is refused by its
// path; members no type describes are ignored.
TEST(PublisherWireTest, BodiesReadBackAndDamagedOnesAreRefusedByPath) {
    LoginReply sent;
    sent.platformId = "0123456789abcdef0123456789abcdef";
    sent.refreshToken = "r";
    sent.accessToken = "a";
    sent.userId = "100001";
    sent.serviceTokens.archive = "s";
    sent.serviceTokens.account = "t";
    const std::string text = Engine::WriteJson(Write(sent).Value()).Value();
    EXPECT_EQ(text, R"({"platformId":"0123456789abcdef0123456789abcdef","refreshToken":"r","accessToken":"a",)"
                    R"("userId":"100001","serviceTokens":{"archive":"s","halvo-account":"t"}})");
    auto back = Read<LoginReply>(Engine::JsonValue::Parse(text).Value());
    ASSERT_TRUE(back) << back.ErrorText();
    EXPECT_EQ(back->serviceTokens.account, "t");
    EXPECT_EQ(back->userId, "100001");

    const std::string tokens = R"("serviceTokens":{"archive":"s","halvo-account":"t"})";
    struct Case {
        std::string json;
        std::string error;  // empty: read
    } cases[] = {
        {R"({"platformId":"p","refreshToken":"r","accessToken":"a","userId":"1",)" + tokens + R"(,"extra":[1]})", ""},
        {R"({"refreshToken":"r","accessToken":"a","userId":"1",)" + tokens + "}", R"("platformId": missing)"},
        {R"({"platformId":null,"refreshToken":"r","accessToken":"a","userId":"1",)" + tokens + "}", R"("platformId": missing)"},
        {R"({"platformId":"p","refreshToken":"r","accessToken":"a","userId":"1","serviceTokens":{"archive":"s"}})",
         R"("serviceTokens.halvo-account": missing)"},
        {R"({"platformId":"p","refreshToken":"r","accessToken":"a","userId":"1","serviceTokens":"x"})", "serviceTokens"},
        {R"({"platformId":"p","refreshToken":"r","accessToken":"a","userId":1,)" + tokens + "}", "userId"},
        {R"([1])", "missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto read = Read<LoginReply>(Engine::JsonValue::Parse(c.json).Value());
        if (c.error.empty()) {
            EXPECT_TRUE(read) << read.ErrorText();
        } else {
            ASSERT_FALSE(read);
            EXPECT_NE(read.ErrorText().find(c.error), std::string::npos) << read.ErrorText();
        }
    }
    // A base's members come first, and are required the same way.
    EXPECT_EQ(Members<MailReply>(), (std::vector<std::string>{"code", "message", "body"}));
    EXPECT_FALSE(Read<MailReply>(Engine::JsonValue::Parse(R"({"code":0,"body":{"mails":[]}})").Value()));
}

}  // namespace
}  // namespace PublisherWire
