#pragma once

// What the service's route files share: the checks of request values, the reply form, the
// strict reading of JSON bodies and small helpers. Inside the service only.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "online/server/Database.h"
#include "online/server/PublisherServer.h"
#include "online/wire/PublisherWire.h"
#include "platform/io/JsonValue.h"
#include "platform/io/JsonWriter.h"

namespace Publisher {

inline constexpr std::size_t kMaxBodyBytes = 16 * 1024;
// The archive service takes larger bodies: a Base64 archive up to this many characters.
inline constexpr std::size_t kMaxArchiveBase64 = 12u << 20;
inline constexpr const char* kAppId = "vosk";

inline std::string Hex(const unsigned char* data, std::size_t size) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

inline std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1) return {};
    return Hex(buffer.data(), bytes);
}

inline std::string Sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    return Hex(digest, length);
}

inline bool AllOf(std::string_view text, int (*test)(int)) {
    return std::all_of(text.begin(), text.end(), [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

inline bool IsLowerHex(std::string_view text, std::size_t length) {
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

inline bool IsPhone(std::string_view text) {
    return text.size() == 11 && text[0] == '1' && AllOf(text, ::isdigit);
}

inline bool IsCode(std::string_view text) {
    return text.size() >= 4 && text.size() <= 8 && AllOf(text, ::isdigit);
}

inline bool IsPassword(std::string_view text) {
    return text.size() >= 6 && text.size() <= 64 && AllOf(text, ::isgraph);
}

inline bool IsShortId(std::string_view text) {
    return !text.empty() && text.size() <= 18 && AllOf(text, ::isdigit);
}

inline // Compared in constant time; a secret that is not set matches nothing.
bool MatchesSecret(std::string_view given, const std::string& secret) {
    return !secret.empty() && given.size() == secret.size() &&
           CRYPTO_memcmp(given.data(), secret.data(), secret.size()) == 0;
}

inline std::string ErrorBody(int code, std::string_view message) {
    PublisherWire::ServiceReply body;
    body.code = code;
    body.message = std::string(message);
    auto json = PublisherWire::Write(body);
    if (!json) return R"({"code":-1,"message":""})";
    return Engine::WriteJson(*json).ValueOr(R"({"code":-1,"message":""})");
}

inline std::int64_t Int(const SqlValue& value) {
    const auto* number = std::get_if<std::int64_t>(&value);
    return number ? *number : 0;
}

inline std::string Text(const SqlValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text ? *text : std::string();
}

struct PublisherServer::Reply {
    int Status = 200;
    std::string Body = "{}";

    static Reply Ok(std::string body = "{}") { return Reply{200, std::move(body)}; }
    static Reply Bad(std::string_view field) { return Reply{400, ErrorBody(400, field)}; }
    static Reply Fail(int status, int code, std::string_view message) { return Reply{status, ErrorBody(code, message)}; }
};

// The fields of a JSON body, each a string of the given form; anything else is refused by name.
using FieldCheck = bool (*)(std::string_view);
struct FieldSpec {
    const char* Name;
    FieldCheck Check;
};

inline bool IsAppId(std::string_view text) {
    return text == kAppId;
}

inline bool IsChannel(std::string_view text) {
    return text == "Halvo";
}

inline bool IsToken(std::string_view text) {
    return IsLowerHex(text, 64);
}

// A request body of the wire type T: JSON of that type, with no member T does not describe,
// and each member that has a check a string of its form; anything else is refused by the name
// of its first bad member ("body" for the whole).
template <class T>
Engine::Result<T> ReadBody(const httplib::Request& request, std::initializer_list<FieldSpec> fields) {
    const std::string type = request.get_header_value("Content-Type");
    if (type.rfind("application/json", 0) != 0) return Engine::Error("Content-Type");
    auto parsed = Engine::JsonValue::Parse(request.body, Engine::JsonParseOptions{8});
    if (!parsed || !parsed->IsObject()) return Engine::Error("body");
    const std::vector<std::string> described = PublisherWire::Members<T>();
    const std::set<std::string, std::less<>> known(described.begin(), described.end());
    for (const auto& [name, value] : parsed->Members()) {
        if (!known.contains(name)) return Engine::Error(std::string(name));
    }
    for (const FieldSpec& field : fields) {
        auto value = parsed->GetString(field.Name);
        if (!value || !field.Check(*value)) return Engine::Error(field.Name);
    }
    auto read = PublisherWire::Read<T>(*parsed);
    if (!read) return Engine::Error("body");
    return read;
}

// A reply body of the wire type T.
template <class T>
std::string WriteReply(const T& record) {
    return Engine::WriteJson(PublisherWire::Write(record).ValueOr(Engine::Json::object())).ValueOr("{}");
}

inline bool IsPlatformId(std::string_view text) {
    return IsLowerHex(text, 32);
}

inline bool IsChannelName(std::string_view text) {
    return !text.empty() && text.size() <= 32 && AllOf(text, ::isalnum);
}

}  // namespace Publisher
