#pragma once

#include <filesystem>
#include <memory>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include "platform/core/Result.h"

namespace Engine {

struct PkiKeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct PkiCertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using PkiKey = std::unique_ptr<EVP_PKEY, PkiKeyDeleter>;
using PkiCertificate = std::unique_ptr<X509, PkiCertificateDeleter>;

// The key exchanges our clients and services offer, fastest first. Stated here, not left to the
// machine's OpenSSL settings, which may put a group first that OpenSSL computes slowly (P-384 takes
// milliseconds a handshake where these take tens of microseconds).
inline constexpr const char* kTlsKeyGroups = "X25519:P-256";

// A P-256 key; null when OpenSSL fails.
PkiKey MakePkiKey();
// A CA when issuer is null (self-signed), else a server certificate for `altNames`
// ("DNS:localhost,IP:127.0.0.1"), valid from an hour ago for `days`. Null when OpenSSL fails.
PkiCertificate MakePkiCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                                  const char* altNames, int days);

// The certificate files of a loopback server: a CA of its own and a server certificate for
// 127.0.0.1 and localhost signed by it.
struct LoopbackCertificateFiles {
    std::filesystem::path CaFile;      // what clients trust (HttpClientOptions::CaFile)
    std::filesystem::path ServerCertificate;
    std::filesystem::path ServerKey;   // mode 0600
};

// An error naming what is wrong when the files in `folder` are all there but do not make a
// whole set (a file that is no PEM, a key that is not its certificate's, a server certificate
// the CA did not sign); none when the set is whole or incomplete (Ensure makes a new one).
Status CheckLoopbackCertificates(const std::filesystem::path& folder);

// Reuses the files in `folder` when all are there, otherwise makes new ones (the CA key too,
// mode 0600, so that the server certificate can be renewed under the same CA).
Result<LoopbackCertificateFiles> EnsureLoopbackCertificates(const std::filesystem::path& folder);

}  // namespace Engine
