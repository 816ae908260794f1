#pragma once

// Forward declarations of the IO module (JSON, crypto, PSD). Fallible calls of the
// module return Result<T> / Status (platform/core/Result.h); nothing throws to the caller.

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class Error;
template <class T>
class Result;

using Json = nlohmann::ordered_json;
enum class JsonType : unsigned char;
class JsonValue;
struct JsonMember;
struct JsonParseOptions;
enum class JsonTextMode;
struct JsonWriteOptions;

class Base64;
class Aes256Cbc;
struct TextCipherSettings;
class TextCipher;

struct PsdLayer;
class PsdDocument;

}  // namespace Engine
