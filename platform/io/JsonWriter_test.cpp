#include "platform/io/JsonWriter.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/io/JsonValue.h"

namespace Engine {
namespace {

Json Body() {
    Json body = Json::object();
    body["userId"] = "u1";
    body["name"] = "张三";
    body["emoji"] = "\xF0\x9F\x98\x80";  // U+1F600
    body["quote"] = "say \"hi\" \\ bye\n";
    body["count"] = 1;
    body["appId"] = "vosk";
    return body;
}

TEST(JsonWriterTest, KeepsInsertionOrderAndEscapesNonAsciiByDefault) {
    auto text = WriteJson(Body());
    ASSERT_TRUE(text.Ok()) << text.ErrorText();
    EXPECT_EQ(*text,
              R"({"userId":"u1","name":"\u5f20\u4e09","emoji":"\ud83d\ude00","quote":"say \"hi\" \\ bye\n",)"
              R"("count":1,"appId":"vosk"})");
}

TEST(JsonWriterTest, RawUtf8ModeWritesCharactersAsThemselves) {
    auto text = WriteJson(Body(), {JsonTextMode::RawUtf8});
    ASSERT_TRUE(text.Ok()) << text.ErrorText();
    EXPECT_EQ(*text,
              "{\"userId\":\"u1\",\"name\":\"\xE5\xBC\xA0\xE4\xB8\x89\",\"emoji\":\"\xF0\x9F\x98\x80\","
              "\"quote\":\"say \\\"hi\\\" \\\\ bye\\n\",\"count\":1,\"appId\":\"vosk\"}");
}

TEST(JsonWriterTest, BothModesReadBackToTheSameTree) {
    for (auto mode : {JsonTextMode::EscapeNonAscii, JsonTextMode::RawUtf8}) {
        auto text = WriteJson(Body(), {mode, 2});
        ASSERT_TRUE(text.Ok());
        auto back = JsonValue::Parse(*text);
        ASSERT_TRUE(back.Ok()) << back.ErrorText();
        EXPECT_EQ(back->Raw(), Body());
        EXPECT_EQ(*back->GetString("name"), "张三");
    }
}

TEST(JsonWriterTest, InvalidUtf8IsAnErrorNotAReplacement) {
    Json bad = Json::object();
    bad["name"] = std::string("ab\xFF");
    for (auto mode : {JsonTextMode::EscapeNonAscii, JsonTextMode::RawUtf8}) {
        auto text = WriteJson(bad, {mode});
        ASSERT_FALSE(text.Ok());
        EXPECT_NE(text.ErrorText().find("invalid UTF-8"), std::string_view::npos) << text.ErrorText();
    }
}

TEST(JsonWriterTest, WritesAParsedValueBackInFileOrder) {
    auto parsed = JsonValue::Parse(R"({"b":1,"a":{"y":true,"x":null}})");
    ASSERT_TRUE(parsed.Ok());
    EXPECT_EQ(*WriteJson(*parsed->GetObject("a")), R"({"y":true,"x":null})");
    EXPECT_EQ(*WriteJson(*parsed), R"({"b":1,"a":{"y":true,"x":null}})");
}

}  // namespace
}  // namespace Engine
