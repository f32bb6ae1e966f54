#pragma once
// Copies of the few characters a reading or a report field holds, done inline: a library
// call's set-up costs more than such a text. Where the processor has 128-bit integer
// registers, characters move several at a time, the last move overlapping the one before it,
// so a text of 4 to 8 characters takes two moves.

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

// n UTF-16 characters from `from` to `to` (which do not overlap).
inline void copyUtf16(char16_t* to, const char16_t* from, std::ptrdiff_t n) {
  if (n > 8) {
    std::memcpy(to, from, std::size_t(n) * sizeof(char16_t));
  } else if (n >= 4) {
    std::uint64_t head = 0, tail = 0;
    std::memcpy(&head, from, sizeof head);
    std::memcpy(&tail, from + n - 4, sizeof tail);
    std::memcpy(to, &head, sizeof head);
    std::memcpy(to + n - 4, &tail, sizeof tail);
  } else {
    for (std::ptrdiff_t i = 0; i < n; ++i) to[i] = from[i];
  }
}

// Whether n UTF-16 characters at `a` and `b` are the same.
inline bool sameUtf16(const char16_t* a, const char16_t* b, std::ptrdiff_t n) {
  if (n > 8) return std::memcmp(a, b, std::size_t(n) * sizeof(char16_t)) == 0;
  if (n >= 4) {
    std::uint64_t a0 = 0, a1 = 0, b0 = 0, b1 = 0;
    std::memcpy(&a0, a, sizeof a0);
    std::memcpy(&b0, b, sizeof b0);
    std::memcpy(&a1, a + n - 4, sizeof a1);
    std::memcpy(&b1, b + n - 4, sizeof b1);
    return a0 == b0 && a1 == b1;
  }
  for (std::ptrdiff_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// n blanks from `to` on.
inline void fillBlanks(char16_t* to, std::ptrdiff_t n) {
  constexpr std::uint64_t kFour = 0x0020002000200020ULL;
  if (n < 4) {
    for (std::ptrdiff_t i = 0; i < n; ++i) to[i] = u' ';
    return;
  }
  for (std::ptrdiff_t i = 0; i < n - 4; i += 4) std::memcpy(to + i, &kFour, sizeof kFour);
  std::memcpy(to + n - 4, &kFour, sizeof kFour);
}

#if defined(__SSE2__)
namespace shorttext {

// Four Latin-1 bytes as four UTF-16 characters in the low half, and eight as eight.
inline __m128i widenFour(const char* from) {
  std::int32_t bytes = 0;
  std::memcpy(&bytes, from, sizeof bytes);
  return _mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), _mm_setzero_si128());
}
inline __m128i widenEight(const char* from) {
  return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from)), _mm_setzero_si128());
}
inline void storeFour(char16_t* to, __m128i chars) { _mm_storel_epi64(reinterpret_cast<__m128i*>(to), chars); }
inline void storeEight(char16_t* to, __m128i chars) { _mm_storeu_si128(reinterpret_cast<__m128i*>(to), chars); }
inline bool sameFour(const char16_t* held, __m128i chars) {
  const __m128i four = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(held));
  return (_mm_movemask_epi8(_mm_cmpeq_epi16(four, chars)) & 0xFF) == 0xFF;
}
inline bool sameEight(const char16_t* held, __m128i chars) {
  const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(held));
  return _mm_movemask_epi8(_mm_cmpeq_epi16(eight, chars)) == 0xFFFF;
}

}  // namespace shorttext
#endif

// n Latin-1 bytes from `from` as UTF-16 characters to `to`.
inline void widenLatin1(char16_t* to, const char* from, std::ptrdiff_t n) {
#if defined(__SSE2__)
  using namespace shorttext;
  if (n >= 8) {
    for (std::ptrdiff_t i = 0; i < n - 8; i += 8) storeEight(to + i, widenEight(from + i));
    storeEight(to + n - 8, widenEight(from + n - 8));
    return;
  }
  if (n >= 4) {
    const __m128i head = widenFour(from), tail = widenFour(from + n - 4);
    storeFour(to, head);
    storeFour(to + n - 4, tail);
    return;
  }
#endif
  for (std::ptrdiff_t i = 0; i < n; ++i) to[i] = char16_t(std::uint8_t(from[i]));
}

// Whether n UTF-16 characters read as the n Latin-1 bytes. The last characters are compared
// first: where a reading changed, they differ first.
inline bool sameAsLatin1(const char16_t* held, const char* bytes, std::ptrdiff_t n) {
#if defined(__SSE2__)
  using namespace shorttext;
  if (n >= 8) {
    if (!sameEight(held + n - 8, widenEight(bytes + n - 8))) return false;
    for (std::ptrdiff_t i = 0; i < n - 8; i += 8)
      if (!sameEight(held + i, widenEight(bytes + i))) return false;
    return true;
  }
  if (n >= 4) return sameFour(held + n - 4, widenFour(bytes + n - 4)) && sameFour(held, widenFour(bytes));
#endif
  for (std::ptrdiff_t i = n; i > 0; --i)
    if (held[i - 1] != char16_t(std::uint8_t(bytes[i - 1]))) return false;
  return true;
}

}  // namespace platform
