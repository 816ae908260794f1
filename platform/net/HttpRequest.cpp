/*
 * Gives the wire text of a request method and vets the bare name a download is saved under.
 */
#include "platform/net/HttpRequest.h"

namespace Engine {

const char* HttpMethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Post:
            return "POST";
        case HttpMethod::Put:
            return "PUT";
        case HttpMethod::Delete:
            return "DELETE";
    }
    // A value outside the enumerators falls back to GET.
    return "GET";
}

std::optional<std::string> CheckDownloadFileName(std::string_view fileName) {
    if (fileName.empty()) return "the file name is empty";
    if (fileName == "." || fileName == "..") return "the file name is a dot entry";
    for (char ch : fileName) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as control
        // characters below.
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '/' || ch == '\\') return "the file name holds a path separator";
        if (c < 0x20 || c == 0x7F) return "the file name holds a control character";
    }
    // Refuses two dots anywhere, so "a..b" fails too.
    if (fileName.find("..") != std::string_view::npos) return "the file name holds \"..\"";
    return std::nullopt;
}

}  // namespace Engine
