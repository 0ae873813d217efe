/*
 * Wraps OpenSSL's random source, SHA-256, HMAC and PBKDF2 so that results come back as lower-case
 * hex text, and adds a comparison for secrets and an unpadded Base64url codec. The functions share
 * no changing state; the codec's two halves share one alphabet.
 */
#include "platform/backend/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>
#include <vector>

namespace platform::crypto {
namespace {
// Two digits a byte, high half first: 0x4f gives "4f".
std::string Hex(const unsigned char* data, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    out.push_back(digits[data[i] >> 4]);
    out.push_back(digits[data[i] & 15]);
  }
  return out;
}
// OpenSSL is set up at load, before any thread of ours uses it, so that its clean-up at exit
// runs after those threads are joined instead of under them.
[[maybe_unused]] const int kOpenSslReady = OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, nullptr);
const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
}  // namespace

// The text is twice as long as the byte count. Failure throws, so a caller never goes on with an
// unfilled buffer.
std::string RandomHex(size_t bytes) {
  std::vector<unsigned char> buf(bytes);
  if (RAND_bytes(buf.data(), static_cast<int>(buf.size())) != 1) throw std::runtime_error("no random bytes");
  return Hex(buf.data(), buf.size());
}

std::string Sha256Hex(const std::string& data) {
  unsigned char md[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), md);
  return Hex(md, sizeof md);
}

std::string HmacSha256Hex(const std::string& key, const std::string& data) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(data.data()), data.size(), md, &len);
  return Hex(md, len);
}

// Gives 32 bytes as 64 hex digits. The iteration count is not part of the result, so a stored hash
// matches again only with the same salt and count.
std::string Pbkdf2Hex(const std::string& password, const std::string& salt, int iterations) {
  unsigned char out[32];
  PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                    reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                    iterations, EVP_sha256(), sizeof out, out);
  return Hex(out, sizeof out);
}

bool SameText(const std::string& a, const std::string& b) {
  // CRYPTO_memcmp reads the same number of bytes from both, so the sizes must be equal before it
  // runs.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Base64UrlEncode(const std::string& data) {
  std::string out;
  unsigned val = 0;
  // bits is the number of unwritten bits minus 6, so zero or more means a full digit is ready. For
  // "A" (0x41) it goes to 2, writes 0x41 >> 2 = 16, 'Q', and drops to -4.
  int bits = -6;
  for (unsigned char c : data) {
    val = ((val << 8) + c) & 0xFFFFFF;
    bits += 8;
    while (bits >= 0) {
      out.push_back(kAlphabet[(val >> bits) & 0x3F]);
      bits -= 6;
    }
  }
  // Fills the last digit with zero bits on the right: the rest of "A" gives (0x4100 >> 4) & 0x3F =
  // 16, so the text is "QQ".
  if (bits > -6) out.push_back(kAlphabet[((val << 8) >> (bits + 8)) & 0x3F]);
  return out;
}

bool Base64UrlDecode(const std::string& text, std::string& out) {
  out.clear();
  unsigned val = 0;
  int bits = -8;
  for (char c : text) {
    // The length of 64 keeps the string's closing NUL from matching. '=' is not in the alphabet,
    // so padded text is refused.
    const char* p = std::char_traits<char>::find(kAlphabet, 64, c);
    if (!p) return false;
    val = ((val << 6) + static_cast<unsigned>(p - kAlphabet)) & 0xFFFFFF;
    bits += 6;
    // "QQ" reaches bits = 4 with val = 0x410, and 0x410 >> 4 is 0x41, "A"; the four bits left over
    // are dropped. On a refusal, out may hold the bytes decoded so far.
    if (bits >= 0) {
      out.push_back(static_cast<char>((val >> bits) & 0xFF));
      bits -= 8;
    }
  }
  return true;
}

}  // namespace platform::crypto
