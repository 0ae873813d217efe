/*
 * Declares the random, digest, key derivation and Base64url helpers; digests are lower-case hex
 * and encoded text has no padding, so both fit into JSON unescaped.
 */
#pragma once
#include <string>

namespace platform::crypto {

std::string RandomHex(size_t bytes);
std::string Sha256Hex(const std::string& data);
std::string HmacSha256Hex(const std::string& key, const std::string& data);
std::string Pbkdf2Hex(const std::string& password, const std::string& salt, int iterations = 100000);
bool SameText(const std::string& a, const std::string& b);  // constant time
std::string Base64UrlEncode(const std::string& data);
bool Base64UrlDecode(const std::string& text, std::string& out);

}  // namespace platform::crypto
