#pragma once

// Runs the `openssl` command-line tool as an independent oracle for the crypto
// tests. Inputs travel through files in a private temporary folder, never
// through the shell.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/Bytes.h"

namespace Engine::Testing {

class OpenSslCli {
public:
    OpenSslCli();
    ~OpenSslCli();
    OpenSslCli(const OpenSslCli&) = delete;
    OpenSslCli& operator=(const OpenSslCli&) = delete;

    // False when no `openssl` program can be run (the test then skips).
    static bool Available();

    // Writes a file into the private folder and returns its path.
    std::string WriteFile(const std::string& name, ByteSpan content);
    Bytes ReadFile(const std::string& path) const;

    // Runs `openssl <args>` with stdout captured; nothing when it fails. Arguments
    // must be plain words (no shell characters): paths come from WriteFile.
    std::optional<std::string> Run(const std::vector<std::string>& args) const;

private:
    std::filesystem::path dir_;
};

std::string ToHex(ByteSpan bytes);
Bytes FromHex(std::string_view hex);

}  // namespace Engine::Testing
