// The letter sets of the call sweep's phrase search: the first and the second letter of
// every body phrase, made at compile time from the phrases themselves.
#include "log/call_body.h"
#include "log/simd/scan_masks.h"

namespace koralog {

namespace {

constexpr LetterSet letterSet(std::size_t letter) {
  LetterSet set{};
  for (const BodyPhrase& phrase : kBodyPhrases) {
    auto c = static_cast<unsigned char>(phrase.text[letter]);
    auto bit = static_cast<unsigned char>(1u << (c >> 4));
    if ((set.low[c & 15] & bit) != 0) continue;
    for (std::size_t lane = 0; lane < 64; lane += 16)
      set.low[lane + (c & 15)] = static_cast<unsigned char>(set.low[lane + (c & 15)] | bit);
    set.members[set.count++] = c;
  }
  for (std::size_t lane = 0; lane < 64; lane += 16)
    for (std::size_t h = 0; h < 8; ++h) set.high[lane + h] = static_cast<unsigned char>(1u << h);
  return set;
}

// Every phrase letter is ASCII, so its high nibble's bit fits a byte, and few enough to be
// listed as members.
static_assert([] {
  std::size_t count = 0;
  for (const BodyPhrase& phrase : kBodyPhrases) {
    ++count;
    if (static_cast<unsigned char>(phrase.text[0]) >= 128 ||
        static_cast<unsigned char>(phrase.text[1]) >= 128)
      return false;
  }
  return count <= sizeof(LetterSet{}.members);
}());

}  // namespace

constinit const PhraseLetters kPhraseLetters{letterSet(0), letterSet(1)};

}  // namespace koralog
