/*
 * Gives tests a temporary folder and a way to run openssl commands on files in it. A test writes
 * its inputs, passes the returned paths to Run, and reads output files back before the object goes
 * away, because the destructor deletes the folder. The hex helpers convert between bytes and the
 * tool's notation.
 */
#include "platform/io/testing/OpenSslCli.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace Engine::Testing {

namespace {
// Run joins arguments with spaces and a shell splits them again, so only characters without shell
// meaning pass. An empty word is refused because it would vanish from the command.
bool PlainWord(const std::string& arg) {
    for (char c : arg) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  std::string_view("-_:./=").find(c) != std::string_view::npos;
        if (!ok) return false;
    }
    return !arg.empty();
}
}  // namespace

OpenSslCli::OpenSslCli() {
    // The process id separates parallel test processes, the counter separates objects within one
    // process.
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("io_openssl_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(dir_);
}

OpenSslCli::~OpenSslCli() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::filesystem::remove_all(dir_, ignored);
}

bool OpenSslCli::Available() {
    return std::system("openssl version >/dev/null 2>&1") == 0;
}

std::string OpenSslCli::WriteFile(const std::string& name, ByteSpan content) {
    auto path = (dir_ / name).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
    // The stream is closed on leaving the function, so the content is flushed before the caller
    // can use the path.
    return path;
}

Bytes OpenSslCli::ReadFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> OpenSslCli::Run(const std::vector<std::string>& args) const {
    std::string command = "openssl";
    for (const auto& arg : args) {
        // A refused argument gives the same empty result as a failed command, and nothing is
        // started.
        if (!PlainWord(arg)) return std::nullopt;
        command += ' ';
        command += arg;
    }
    command += " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    // pclose waits for the command; a non-zero status discards the output already collected.
    if (::pclose(pipe) != 0) return std::nullopt;
    return out;
}

std::string ToHex(ByteSpan bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

Bytes FromHex(std::string_view hex) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    Bytes out;
    // -1 means no digit is pending. For "3a", 3 is held, then 3 * 16 + 10 = 58 is stored; a digit
    // left without a partner is dropped.
    int high = -1;
    for (char c : hex) {
        int v = nibble(c);
        if (v < 0) continue;  // separators such as ':' or spaces
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<std::uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

}  // namespace Engine::Testing
