// The client checks server certificates: a self-signed loopback server is refused.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/MainThread.h"
#include "platform/http/WebRequest.h"

namespace {

// Writes a throw-away self-signed certificate for 127.0.0.1 and its key.
bool MakeSelfSigned(const std::string& certPath, const std::string& keyPath) {
  EVP_PKEY* key = EVP_RSA_gen(2048);
  if (!key) return false;
  X509* cert = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                             -1, -1, 0);
  X509_set_issuer_name(cert, name);
  bool ok = X509_sign(cert, key, EVP_sha256()) > 0;
  FILE* c = std::fopen(certPath.c_str(), "w");
  FILE* k = std::fopen(keyPath.c_str(), "w");
  ok = ok && c && k && PEM_write_X509(c, cert) &&
       PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
  if (c) std::fclose(c);
  if (k) std::fclose(k);
  X509_free(cert);
  EVP_PKEY_free(key);
  return ok;
}

TEST(TlsTest, AServerWithAnUntrustedCertificateIsRefused) {
  engine::MainThread::SetMainThreadToCurrent();
  std::string base = "/tmp/vorna-tls-" + std::to_string(::getpid());
  ASSERT_TRUE(MakeSelfSigned(base + ".crt", base + ".key"));
  httplib::SSLServer server((base + ".crt").c_str(), (base + ".key").c_str());
  ASSERT_TRUE(server.is_valid());
  bool served = false;
  server.Get("/", [&](const httplib::Request&, httplib::Response& res) {
    served = true;
    res.set_content("secret", "text/plain");
  });
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });

  auto req = platform::WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/", 5);
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!req->isDone() && std::chrono::steady_clock::now() < end) {
    engine::MainThread::Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  server.stop();
  thread.join();
  std::remove((base + ".crt").c_str());
  std::remove((base + ".key").c_str());

  ASSERT_TRUE(req->isDone());
  EXPECT_EQ(req->result(), platform::WebResult::ConnectionError);
  EXPECT_NE(req->error().find("certificate"), std::string::npos) << req->error();
  EXPECT_TRUE(req->text().empty());
  EXPECT_FALSE(served);
}

}  // namespace
