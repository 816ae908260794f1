#pragma once

#include <filesystem>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace Engine {

// Certificates made at test time (never stored in the repository). Trusted and WrongHost are
// signed by the test CA in TrustedCaFile(); Untrusted by a CA that nobody trusts.
enum class TestCertificate {
    Trusted,    // for "localhost" and 127.0.0.1
    Untrusted,  // for "localhost" and 127.0.0.1, unknown issuer
    WrongHost,  // trusted issuer, but only for "other.invalid"
};

struct TestServerIdentity {
    X509* Certificate = nullptr;  // owned by the test PKI, alive until exit
    EVP_PKEY* PrivateKey = nullptr;
};

TestServerIdentity GetTestServerIdentity(TestCertificate kind);

// PEM file of the trusted test CA, for HttpClientOptions::CaFile. Removed at exit.
const std::filesystem::path& TrustedTestCaFile();

}  // namespace Engine
