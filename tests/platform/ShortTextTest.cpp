#include "platform/ShortText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Every length across the word-wise forms' steps, each text in a buffer of exactly its size,
// so a read or write past either end shows under the sanitizers.
constexpr int kLongest = 21;

std::u16string widened(const std::string& latin1) {
  std::u16string out;
  for (const char c : latin1) out += char16_t(std::uint8_t(c));
  return out;
}

// Bytes that differ in every position, high ones among them.
std::string sample(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += char(i % 3 == 2 ? 0xA0 + i : '0' + i % 10);
  return s;
}

}  // namespace

TEST(ShortText, CopiesWidensAndBlanksExactlyTheirLength) {
  for (int n = 0; n <= kLongest; ++n) {
    const std::string latin1 = sample(n);
    const std::u16string expected = widened(latin1);
    const auto bytes = std::make_unique<char[]>(std::size_t(n));
    std::copy(latin1.begin(), latin1.end(), bytes.get());
    const auto utf16 = std::make_unique<char16_t[]>(std::size_t(n));
    std::copy(expected.begin(), expected.end(), utf16.get());

    // Written inside a run of markers, which must stay.
    std::u16string wide(std::size_t(n) + 2, u'#');
    platform::widenLatin1(wide.data() + 1, bytes.get(), n);
    EXPECT_EQ(wide, u'#' + expected + u'#') << n;
    std::u16string copied(std::size_t(n) + 2, u'#');
    platform::copyUtf16(copied.data() + 1, utf16.get(), n);
    EXPECT_EQ(copied, u'#' + expected + u'#') << n;
    std::u16string blank(std::size_t(n) + 2, u'#');
    platform::fillBlanks(blank.data() + 1, n);
    EXPECT_EQ(blank, u'#' + std::u16string(std::size_t(n), u' ') + u'#') << n;
  }
}

TEST(ShortText, SameAsLatin1FindsADifferenceInAnyPosition) {
  for (int n = 0; n <= kLongest; ++n) {
    const std::string latin1 = sample(n);
    const auto bytes = std::make_unique<char[]>(std::size_t(n));
    std::copy(latin1.begin(), latin1.end(), bytes.get());
    const std::u16string same = widened(latin1);
    EXPECT_TRUE(platform::sameAsLatin1(same.data(), bytes.get(), n)) << n;
    for (int at = 0; at < n; ++at) {
      for (const char16_t other : {char16_t(same[std::size_t(at)] ^ 1), char16_t(same[std::size_t(at)] | 0x100)}) {
        std::u16string held = same;
        held[std::size_t(at)] = other;  // a neighbouring byte, or one beyond Latin-1
        EXPECT_FALSE(platform::sameAsLatin1(held.data(), bytes.get(), n)) << n << " at " << at;
      }
    }
  }
}
