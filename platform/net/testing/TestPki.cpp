/*
 * Builds a small certificate authority setup for tests the first time either public function is
 * called, and keeps it for the rest of the process. Two roots are made first, then three server
 * certificates signed by them, and the trusted root is written as PEM into a fresh temporary
 * folder. Both public functions go through the same static object, so they can be called in either
 * order and agree on one CA. A failed step throws std::runtime_error.
 */
#include "platform/net/testing/TestPki.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include "platform/net/LocalPki.h"

namespace Engine {

namespace {

using KeyPtr = PkiKey;
using CertPtr = PkiCertificate;

void Require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test PKI: ") + what);
}

KeyPtr MakeKey() {
    KeyPtr key = MakePkiKey();
    Require(key != nullptr, "key generation failed");
    return key;
}

CertPtr MakeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                        const char* altNames) {
    CertPtr cert = MakePkiCertificate(key, commonName, issuer, issuerKey, altNames, 7);
    Require(cert != nullptr, "certificate failed");
    return cert;
}

// Signing order matters here: roots and keys have to exist before the server certificates that
// take them as issuer.
struct Pki {
    KeyPtr TrustedCaKey, UntrustedCaKey, ServerKey;
    CertPtr TrustedCa, UntrustedCa, TrustedServer, UntrustedServer, WrongHostServer;
    std::filesystem::path Folder;
    std::filesystem::path CaFile;

    Pki() {
        constexpr const char* kLoopbackNames = "DNS:localhost,IP:127.0.0.1";
        TrustedCaKey = MakeKey();
        UntrustedCaKey = MakeKey();
        // One key serves all three server certificates, so the identities differ only in their
        // certificate.
        ServerKey = MakeKey();
        // A root has no issuer to pass, hence the null issuer, issuer key and alternative names.
        TrustedCa = MakeCertificate(TrustedCaKey.get(), "Test Root", nullptr, nullptr, nullptr);
        UntrustedCa = MakeCertificate(UntrustedCaKey.get(), "Stranger Root", nullptr, nullptr, nullptr);
        TrustedServer = MakeCertificate(ServerKey.get(), "localhost", TrustedCa.get(), TrustedCaKey.get(),
                                        kLoopbackNames);
        // Same names as TrustedServer, so only the issuer can make a client refuse it.
        UntrustedServer = MakeCertificate(ServerKey.get(), "localhost", UntrustedCa.get(),
                                          UntrustedCaKey.get(), kLoopbackNames);
        WrongHostServer = MakeCertificate(ServerKey.get(), "other.invalid", TrustedCa.get(),
                                          TrustedCaKey.get(), "DNS:other.invalid");

        std::string pattern = (std::filesystem::temp_directory_path() / "net-test-pki-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and Folder
        // can only be taken from pattern afterwards.
        Require(mkdtemp(pattern.data()) != nullptr, "cannot make a temporary folder");
        Folder = pattern;
        CaFile = Folder / "ca.pem";
        std::FILE* file = std::fopen(CaFile.c_str(), "wb");
        Require(file != nullptr, "cannot write the CA file");
        // The result is checked after fclose, so a failed write doesn't leak the open file when
        // Require throws.
        const bool written = PEM_write_X509(file, TrustedCa.get()) == 1;
        std::fclose(file);
        Require(written, "cannot write the CA file");
    }

    ~Pki() {
        std::error_code ignored;
        // The error_code overload reports failure without a filesystem_error, which would end the
        // process if it left a destructor.
        std::filesystem::remove_all(Folder, ignored);
    }
};

Pki& GetPki() {
    static Pki pki;
    return pki;
}

}  // namespace

TestServerIdentity GetTestServerIdentity(TestCertificate kind) {
    Pki& pki = GetPki();
    switch (kind) {
        case TestCertificate::Trusted:
            return {pki.TrustedServer.get(), pki.ServerKey.get()};
        case TestCertificate::Untrusted:
            return {pki.UntrustedServer.get(), pki.ServerKey.get()};
        case TestCertificate::WrongHost:
            return {pki.WrongHostServer.get(), pki.ServerKey.get()};
    }
    // Reached only by a value outside the three enumerators.
    return {pki.TrustedServer.get(), pki.ServerKey.get()};
}

const std::filesystem::path& TrustedTestCaFile() {
    return GetPki().CaFile;
}

}  // namespace Engine
