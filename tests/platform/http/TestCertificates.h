/*
 * Creates one RSA key and a self-signed root in the constructor, then signs each leaf with that
 * key, so a client that trusts caFile() can verify the leaves. Each path written is remembered and
 * removed by the destructor, so the object must outlive the servers and clients that read its
 * files.
 */
#pragma once
// Throw-away certificates made with OpenSSL's API: a CA, and leaves it signs with a chosen
// common name and subject alternative names, written as PEM files for a loopback server.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <string>
#include <vector>

class TestCertificates {
 public:
  explicit TestCertificates(std::string base) : base_(std::move(base)) {
    caKey_ = EVP_RSA_gen(2048);
    ca_ = Make("Vorna Test CA", "", caKey_, nullptr, caKey_, true);
    Write(base_ + "-ca.crt", ca_, nullptr);
  }
  ~TestCertificates() {
    X509_free(ca_);
    EVP_PKEY_free(caKey_);
    for (const auto& f : files_) std::remove(f.c_str());
  }
  TestCertificates(const TestCertificates&) = delete;
  TestCertificates& operator=(const TestCertificates&) = delete;

  std::string caFile() const { return base_ + "-ca.crt"; }

  // A leaf signed by the CA; `altNames` like "DNS:elsewhere.example,IP:127.0.0.1" (empty: none).
  // Returns the base path: <name>.crt and <name>.key.
  std::string Leaf(const std::string& name, const std::string& commonName, const std::string& altNames) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = Make(commonName, altNames, key, ca_, caKey_, false);
    std::string path = base_ + "-" + name;
    Write(path + ".crt", cert, nullptr);
    Write(path + ".key", nullptr, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    return path;
  }

 private:
  static X509* Make(const std::string& cn, const std::string& altNames, EVP_PKEY* key, X509* issuer,
                    EVP_PKEY* issuerKey, bool isCa) {
    // Shared by all instances, so certificates made in one process get different serial numbers.
    static long serial = 1;
    X509* cert = X509_new();
    // The version field counts from zero: 2 means X.509 v3, the version that allows the extensions
    // added below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
    // Valid from a minute ago until an hour from now; the early start tolerates small clock
    // differences.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn.c_str()),
                               -1, -1, 0);
    // Without an issuer the subject's own name is used, which together with its own key makes the
    // root self-signed.
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
    auto add = [&](int nid, const std::string& value) {
      X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
      // X509_add_ext stores a copy, so the extension made here is still ours to free. Text that
      // OpenSSL cannot parse gives null and adds nothing.
      if (ext) X509_add_ext(cert, ext, -1);
      X509_EXTENSION_free(ext);
    };
    add(NID_basic_constraints, isCa ? "critical,CA:TRUE" : "CA:FALSE");
    if (isCa) add(NID_key_usage, "critical,keyCertSign,cRLSign");
    if (!altNames.empty()) add(NID_subject_alt_name, altNames);
    // Signing comes last because the signature covers the names, dates, key and extensions; a
    // change after it would invalidate the certificate.
    X509_sign(cert, issuerKey, EVP_sha256());
    return cert;
  }
  void Write(const std::string& path, X509* cert, EVP_PKEY* key) {
    // Noted before opening, so the destructor tries to remove the file even if writing it went
    // wrong.
    files_.push_back(path);
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return;
    if (cert) PEM_write_X509(f, cert);
    if (key) PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
  }

  std::string base_;
  EVP_PKEY* caKey_ = nullptr;
  X509* ca_ = nullptr;
  std::vector<std::string> files_;
};
