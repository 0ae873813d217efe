/*
 * Checks that code points survive encoding and decoding, that what cannot be encoded or decoded
 * turns into the replacement character, and that removing the last letter takes off a whole
 * sequence. Each test runs a small table of inputs through the functions and compares exact
 * results.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

namespace {

using engine::DecodeUtf8;
using engine::EncodeUtf8;
constexpr char32_t R = engine::kReplacementChar;

TEST(Utf8, EveryLengthRoundTrips) {
  for (char32_t cp : {U'A', U'\u00e9', U'\u20ac', U'\U0001F600', char32_t{0x10FFFF}, char32_t{0}}) {
    const std::string bytes = EncodeUtf8(cp);
    EXPECT_EQ(DecodeUtf8(bytes), std::vector<char32_t>{cp}) << static_cast<unsigned>(cp);
  }
  EXPECT_EQ(EncodeUtf8(U'\u00e9'), "\xC3\xA9");
  EXPECT_EQ(EncodeUtf8(U'\U0001F600'), "\xF0\x9F\x98\x80");
}

TEST(Utf8, WhatCannotBeEncodedBecomesTheReplacement) {
  // A surrogate and the first value past U+10FFFF are both outside what UTF-8 may carry.
  EXPECT_EQ(EncodeUtf8(0xD800), EncodeUtf8(R));
  EXPECT_EQ(EncodeUtf8(0x110000), EncodeUtf8(R));
}

TEST(Utf8, MalformedBytesDecodeAsOneReplacementEach) {
  // Some literals are split because a hex escape takes every hex digit after it: "\x80b" would
  // read as one escape.
  const std::vector<std::pair<std::string, std::vector<char32_t>>> cases = {
      {"a\x80"
       "b",
       {U'a', R, U'b'}},  // stray continuation byte
      {"\xC3", {R}},      // cut off at the end
      {"\xE2\x82"
       "A",
       {R, R, U'A'}},                                   // cut off before a letter
      {"\xC0\xAF", {R, R}},                             // overlong '/'
      {"\xED\xA0\x80", {R, R, R}},                      // a surrogate
      {"\xF4\x90\x80\x80", {R, R, R, R}},               // past U+10FFFF
      {"\xFF", {R}},                                    // never a lead byte
      {"caf\xC3\xA9", {U'c', U'a', U'f', U'\u00e9'}}};  // well formed
  for (const auto& [bytes, expected] : cases) EXPECT_EQ(DecodeUtf8(bytes), expected) << bytes.size();
}

TEST(Utf8, PopBackRemovesOneWholeLetter) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"caf\xC3\xA9", "caf"}, {"a\xF0\x9F\x98\x80", "a"}, {"ab", "a"}, {"", ""}, {"a\x80\x80", "a\x80"}};
  for (auto [text, expected] : cases) {
    // Works on the copy made by the structured binding. With "a\x80\x80" only the last stray byte
    // goes.
    engine::PopBackUtf8(text);
    EXPECT_EQ(text, expected);
  }
}

}  // namespace
