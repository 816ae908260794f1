/*
 * Makes, stores and checks a small certificate set in one folder: a CA certificate, a server
 * certificate and the key of each. EnsureLoopbackCertificates returns early when the four files
 * are present; otherwise it generates both pairs in memory, the CA first because its key signs the
 * server certificate, and only then writes files. CheckLoopbackCertificates goes the other way,
 * reading the files back and testing that they fit together. OpenSSL objects travel between the
 * steps in owning pointers, where null means failure, while the file writers report a Status.
 */
#include "platform/net/LocalPki.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <system_error>

#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace Engine {

namespace {

bool AddExtension(X509* cert, X509V3_CTX* ctx, int nid, const char* value) {
    // X509_add_ext stores a copy, so this extension is freed whether or not adding it worked.
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, ctx, nid, value);
    if (ext == nullptr) return false;
    const bool added = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return added;
}

// Opens for writing with the given mode from the start, so a key is never readable by others.
std::FILE* OpenPrivate(const std::filesystem::path& path, mode_t mode) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return nullptr;
    ::fchmod(fd, mode);
    std::FILE* file = ::fdopen(fd, "wb");
    // A failed fdopen does not take over the descriptor, so it is closed here; after success the
    // caller's fclose closes it.
    if (file == nullptr) ::close(fd);
    return file;
}

Status WriteCertificate(const std::filesystem::path& path, X509* cert) {
    std::FILE* file = OpenPrivate(path, 0644);
    if (file == nullptr) return Error("cannot write " + path.filename().string());
    const bool written = PEM_write_X509(file, cert) == 1;
    // fclose stands first in the condition so that it runs even after a failed write. It also
    // flushes the buffer, so a full disk may show up only here.
    if (std::fclose(file) != 0 || !written) return Error("cannot write " + path.filename().string());
    return {};
}

Status WriteKey(const std::filesystem::path& path, EVP_PKEY* key) {
    std::FILE* file = OpenPrivate(path, 0600);
    if (file == nullptr) return Error("cannot write " + path.filename().string());
    // With no cipher and no passphrase the key is stored unencrypted, which leaves the file mode
    // as its protection.
    const bool written = PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    if (std::fclose(file) != 0 || !written) return Error("cannot write " + path.filename().string());
    return {};
}

PkiCertificate ReadCertificate(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return nullptr;
    // The PEM reader gives null for text it cannot parse, so callers see the same null for an
    // unreadable file and for a malformed one.
    PkiCertificate cert(PEM_read_X509(file, nullptr, nullptr, nullptr));
    std::fclose(file);
    return cert;
}

PkiKey ReadKey(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return nullptr;
    PkiKey key(PEM_read_PrivateKey(file, nullptr, nullptr, nullptr));
    std::fclose(file);
    return key;
}

}  // namespace

Status CheckLoopbackCertificates(const std::filesystem::path& folder) {
    const std::filesystem::path names[] = {folder / "ca.pem", folder / "ca.key", folder / "server.pem", folder / "server.key"};
    for (const auto& name : names) {
        std::error_code ignored;
        // A lookup error counts as a missing file, and a missing file ends the check with success.
        if (!std::filesystem::is_regular_file(name, ignored)) return {};
    }
    PkiCertificate ca = ReadCertificate(names[0]);
    PkiKey caKey = ReadKey(names[1]);
    PkiCertificate server = ReadCertificate(names[2]);
    PkiKey serverKey = ReadKey(names[3]);
    if (!ca) return Error("ca.pem is not a certificate");
    if (!caKey) return Error("ca.key is not a key");
    if (!server) return Error("server.pem is not a certificate");
    if (!serverKey) return Error("server.key is not a key");
    // Compares the public half held in the certificate with the key. The null checks above must
    // come first.
    if (X509_check_private_key(ca.get(), caKey.get()) != 1) return Error("ca.key is not the key of ca.pem");
    if (X509_check_private_key(server.get(), serverKey.get()) != 1) return Error("server.key is not the key of server.pem");
    // The public key is borrowed from ca and must not be freed. X509_verify tests the signature
    // alone, not dates or names.
    EVP_PKEY* caPublic = X509_get0_pubkey(ca.get());
    if (caPublic == nullptr || X509_verify(server.get(), caPublic) != 1) return Error("server.pem is not signed by ca.pem");
    return {};
}

PkiKey MakePkiKey() {
    return PkiKey(EVP_EC_gen("P-256"));
}

PkiCertificate MakePkiCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                                  const char* altNames, int days) {
    // Keeps certificates made within the same second apart: at time 1700000000 the first call gets
    // 1700000000001 and the second 1700000000002.
    static long serial = 1;
    PkiCertificate cert(X509_new());
    if (!cert || key == nullptr) return nullptr;
    X509_set_version(cert.get(), X509_VERSION_3);
    // Random-looking serials keep certificates of different runs apart.
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), static_cast<long>(::time(nullptr)) * 1000 + serial++);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), static_cast<long>(days) * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1,
                               -1, 0);
    // The issuer name is copied, so the CN entry has to be in place before this; a self-signed
    // certificate then carries the same name twice.
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);

    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Gives the extension code the certificates it derives values from: "hash" needs the subject's
    // public key, set above, and "keyid" needs the issuer's key identifier.
    X509V3_set_ctx(&ctx, issuer ? issuer : cert.get(), cert.get(), nullptr, nullptr, 0);
    bool ok = AddExtension(cert.get(), &ctx, NID_subject_key_identifier, "hash");
    if (issuer) {
        ok = ok && AddExtension(cert.get(), &ctx, NID_basic_constraints, "critical,CA:FALSE") &&
             AddExtension(cert.get(), &ctx, NID_key_usage, "critical,digitalSignature") &&
             AddExtension(cert.get(), &ctx, NID_ext_key_usage, "serverAuth") &&
             AddExtension(cert.get(), &ctx, NID_subject_alt_name, altNames) &&
             AddExtension(cert.get(), &ctx, NID_authority_key_identifier, "keyid:always");
    } else {
        ok = ok && AddExtension(cert.get(), &ctx, NID_basic_constraints, "critical,CA:TRUE") &&
             AddExtension(cert.get(), &ctx, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    // Signing comes last because the signature covers every field and extension set before.
    // X509_sign returns the signature length, so zero or less means failure.
    if (!ok || X509_sign(cert.get(), issuer ? issuerKey : key, EVP_sha256()) <= 0) return nullptr;
    return cert;
}

Result<LoopbackCertificateFiles> EnsureLoopbackCertificates(const std::filesystem::path& folder) {
    LoopbackCertificateFiles files{folder / "ca.pem", folder / "server.pem", folder / "server.key"};
    const std::filesystem::path caKeyFile = folder / "ca.key";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return Error("cannot make the certificate folder");
    const auto exists = [](const std::filesystem::path& p) {
        std::error_code ignored;
        return std::filesystem::is_regular_file(p, ignored);
    };
    if (exists(files.CaFile) && exists(caKeyFile) && exists(files.ServerCertificate) && exists(files.ServerKey)) {
        return files;
    }
    constexpr int kDays = 3650;
    PkiKey caKey = MakePkiKey();
    PkiKey serverKey = MakePkiKey();
    PkiCertificate ca = MakePkiCertificate(caKey.get(), "Local Publisher Root", nullptr, nullptr, nullptr, kDays);
    PkiCertificate server = MakePkiCertificate(serverKey.get(), "localhost", ca.get(), caKey.get(),
                                               "DNS:localhost,IP:127.0.0.1", kDays);
    // This one check covers the keys too, since a null key yields a null certificate. If ca is
    // null, the server certificate comes out self-signed, and it is dropped here.
    if (!ca || !server) return Error("cannot make the certificates");
    ENGINE_TRY_STATUS(WriteKey(caKeyFile, caKey.get()));
    ENGINE_TRY_STATUS(WriteKey(files.ServerKey, serverKey.get()));
    ENGINE_TRY_STATUS(WriteCertificate(files.ServerCertificate, server.get()));
    // The CA certificate goes last: in a folder that began empty, a failed earlier write leaves
    // ca.pem missing, so the next call makes a new set.
    ENGINE_TRY_STATUS(WriteCertificate(files.CaFile, ca.get()));
    return files;
}

}  // namespace Engine
