#include "platform/net/testing/TestPki.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace Engine {

namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertDeleter {
    void operator()(X509* cert) const { X509_free(cert); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using CertPtr = std::unique_ptr<X509, CertDeleter>;

void Require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test PKI: ") + what);
}

KeyPtr MakeKey() {
    KeyPtr key(EVP_EC_gen("P-256"));
    Require(key != nullptr, "key generation failed");
    return key;
}

void AddExtension(X509* cert, X509V3_CTX* ctx, int nid, const char* value) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, ctx, nid, value);
    Require(ext != nullptr, "bad extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A CA when issuer is null (self-signed), a server certificate for `altNames` otherwise.
CertPtr MakeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                        const char* altNames) {
    static long serial = 1;
    CertPtr cert(X509_new());
    Require(cert != nullptr, "X509_new failed");
    X509_set_version(cert.get(), X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7L * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);

    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer ? issuer : cert.get(), cert.get(), nullptr, nullptr, 0);
    AddExtension(cert.get(), &ctx, NID_subject_key_identifier, "hash");
    if (issuer) {
        AddExtension(cert.get(), &ctx, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert.get(), &ctx, NID_key_usage, "critical,digitalSignature");
        AddExtension(cert.get(), &ctx, NID_ext_key_usage, "serverAuth");
        AddExtension(cert.get(), &ctx, NID_subject_alt_name, altNames);
        AddExtension(cert.get(), &ctx, NID_authority_key_identifier, "keyid:always");
    } else {
        AddExtension(cert.get(), &ctx, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), &ctx, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    Require(X509_sign(cert.get(), issuer ? issuerKey : key, EVP_sha256()) > 0, "signing failed");
    return cert;
}

struct Pki {
    KeyPtr TrustedCaKey, UntrustedCaKey, ServerKey;
    CertPtr TrustedCa, UntrustedCa, TrustedServer, UntrustedServer, WrongHostServer;
    std::filesystem::path Folder;
    std::filesystem::path CaFile;

    Pki() {
        constexpr const char* kLoopbackNames = "DNS:localhost,IP:127.0.0.1";
        TrustedCaKey = MakeKey();
        UntrustedCaKey = MakeKey();
        ServerKey = MakeKey();
        TrustedCa = MakeCertificate(TrustedCaKey.get(), "Test Root", nullptr, nullptr, nullptr);
        UntrustedCa = MakeCertificate(UntrustedCaKey.get(), "Stranger Root", nullptr, nullptr, nullptr);
        TrustedServer = MakeCertificate(ServerKey.get(), "localhost", TrustedCa.get(), TrustedCaKey.get(),
                                        kLoopbackNames);
        UntrustedServer = MakeCertificate(ServerKey.get(), "localhost", UntrustedCa.get(),
                                          UntrustedCaKey.get(), kLoopbackNames);
        WrongHostServer = MakeCertificate(ServerKey.get(), "other.invalid", TrustedCa.get(),
                                          TrustedCaKey.get(), "DNS:other.invalid");

        std::string pattern = (std::filesystem::temp_directory_path() / "net-test-pki-XXXXXX").string();
        Require(mkdtemp(pattern.data()) != nullptr, "cannot make a temporary folder");
        Folder = pattern;
        CaFile = Folder / "ca.pem";
        std::FILE* file = std::fopen(CaFile.c_str(), "wb");
        Require(file != nullptr, "cannot write the CA file");
        const bool written = PEM_write_X509(file, TrustedCa.get()) == 1;
        std::fclose(file);
        Require(written, "cannot write the CA file");
    }

    ~Pki() {
        std::error_code ignored;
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
    return {pki.TrustedServer.get(), pki.ServerKey.get()};
}

const std::filesystem::path& TrustedTestCaFile() {
    return GetPki().CaFile;
}

}  // namespace Engine
