/*
 * Converts between UTF-8 bytes, code points and UTF-16, and counts, cuts and marks UTF-8 text.
 * Decoding goes through DecodeAt, which reads one character at a time and stops after the longest
 * invalid prefix so the next call starts at the offending byte. Utf8Valid, Utf8MarkInvalid and the
 * UTF-16 converter all step through text with it. Counting, prefix and drop functions never
 * decode: they only test whether a byte is a continuation byte, so broken text is still counted
 * and cut without losing a byte.
 */
#include "Core/Utf8.h"

namespace vk {
namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Every byte but a continuation byte starts a character, and so does the first.
bool StartsCharacter(std::string_view text, size_t i) {
  return i == 0 || !IsContinuation(static_cast<unsigned char>(text[i]));
}

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The code point starting at text[i], or U+FFFD for the maximal invalid
// subpart there; i moves past what was read.
char32_t DecodeAt(std::string_view text, size_t& i) {
  // The index moves past the lead byte first, so a bad lead byte (C0, C1, F5 to FF or a stray
  // continuation byte) yields one U+FFFD for exactly that one byte.
  auto b = static_cast<unsigned char>(text[i++]);
  if (b < 0x80) return b;
  int extra = 0;
  char32_t cp = 0;
  // The first continuation byte has a narrower range after some lead bytes.
  unsigned char low = 0x80, high = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    extra = 1, cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    // E0 needs A0..BF next, which refuses overlong forms; ED needs 80..9F, which refuses
    // surrogates D800..DFFF.
    extra = 2, cp = b & 0x0F, low = b == 0xE0 ? 0xA0 : 0x80, high = b == 0xED ? 0x9F : 0xBF;
  } else if (b >= 0xF0 && b <= 0xF4) {
    // F0 needs 90..BF, which refuses overlong forms; F4 needs 80..8F, which keeps the result at or
    // below U+10FFFF.
    extra = 3, cp = b & 0x07, low = b == 0xF0 ? 0x90 : 0x80, high = b == 0xF4 ? 0x8F : 0xBF;
  } else {
    return kReplacementCharacter;
  }
  for (int k = 0; k < extra; ++k) {
    // On a missing or out-of-range continuation the index stays on that byte. E2 82 41 thus gives
    // one U+FFFD for E2 82, and the next call reads 'A'.
    if (i >= text.size()) return kReplacementCharacter;
    auto c = static_cast<unsigned char>(text[i]);
    if (c < (k == 0 ? low : 0x80) || c > (k == 0 ? high : 0xBF)) return kReplacementCharacter;
    cp = (cp << 6) | (c & 0x3F);
    ++i;
  }
  return cp;
}

}  // namespace

void Utf8Append(std::string& text, char32_t c) {
  // Example: U+00E9 takes the two-byte branch, giving 0xC0|3 = C3 and 0x80|0x29 = A9.
  if (IsSurrogate(c) || c > 0x10FFFF) c = kReplacementCharacter;
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::u32string Utf8Decode(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) out += DecodeAt(text, i);
  return out;
}

namespace {

// Reads past the character at text[i] as DecodeAt does; false for an
// invalid subpart, whose bytes are then text[start, i).
bool DecodeValidAt(std::string_view text, size_t& i) {
  const size_t start = i;
  // A U+FFFD result is an error only when the bytes read were not a literal EF BF BD. An encoded
  // replacement character in the input is therefore counted as valid.
  return DecodeAt(text, i) != kReplacementCharacter || text.substr(start, i - start) == "\xEF\xBF\xBD";
}

}  // namespace

bool Utf8Valid(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    if (!DecodeValidAt(text, i)) return false;
  }
  return true;
}

namespace {

constexpr std::string_view kHex = "0123456789ABCDEF";

// A byte's mark, "<XX>", starts at text[at].
bool MarkAt(std::string_view text, size_t at) {
  return at + 4 <= text.size() && text[at] == '<' && kHex.find(text[at + 1]) != std::string_view::npos &&
         kHex.find(text[at + 2]) != std::string_view::npos && text[at + 3] == '>';
}

}  // namespace

std::string Utf8MarkInvalid(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    if (DecodeValidAt(text, i)) {
      // Valid characters, a literal U+FFFD among them, are copied unchanged.
      out.append(text.substr(start, i - start));
      continue;
    }
    // Each byte of the invalid subpart gets its own mark in uppercase hex. A lone Latin-1 E9
    // becomes "<E9>", and E2 82 becomes "<E2><82>".
    for (size_t k = start; k < i; ++k) {
      const auto b = static_cast<unsigned char>(text[k]);
      out += '<';
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
      out += '>';
    }
  }
  return out;
}

std::vector<size_t> Utf8MarkedBreaks(std::string_view marked) {
  const std::vector<size_t> starts = Utf8CharacterStarts(marked);
  std::vector<size_t> breaks;
  // Every byte of a mark is ASCII and so starts a character; skipping four starts jumps over the
  // whole mark. The loop leaves out the final entry of starts, which is the text's end and is
  // pushed after it. Input that already held a literal "<XX>" is kept whole in the same way.
  for (size_t i = 0; i + 1 < starts.size(); i += MarkAt(marked, starts[i]) ? 4 : 1) breaks.push_back(starts[i]);
  breaks.push_back(marked.size());
  return breaks;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    char32_t cp = DecodeAt(text, i);
    if (cp < 0x10000) {
      out += static_cast<char16_t>(cp);
    } else {
      cp -= 0x10000;
      // Example: U+1F600 less 0x10000 is 0xF600, which splits into D83D and DE00. Invalid bytes
      // arrive as U+FFFD and take the single-unit branch.
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    // A high surrogate joins the next unit only when that unit is a low surrogate. Any other
    // surrogate goes on alone, and Utf8Append turns it into U+FFFD.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    Utf8Append(out, cp);
  }
  return out;
}

std::vector<size_t> Utf8CharacterStarts(std::string_view text) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); ++i) {
    if (StartsCharacter(text, i)) starts.push_back(i);
  }
  starts.push_back(text.size());
  return starts;
}

int32_t Utf8Length(std::string_view text) {
  int32_t n = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (StartsCharacter(text, i)) ++n;
  }
  return n;
}

size_t Utf8PrefixBytes(std::string_view text, int32_t n) {
  if (n <= 0) return 0;
  int32_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Returns the offset of the character with zero-based index n, which is the byte count of the
    // first n characters. For 61 C3 A9 62 with n = 2 this is 3.
    if (StartsCharacter(text, i) && seen++ == n) return i;
  }
  return text.size();
}

void Utf8DropLast(std::string& text) {
  while (text.size() > 1 && IsContinuation(static_cast<unsigned char>(text.back()))) text.pop_back();
  // The loop keeps at least one byte, so a text of only continuation bytes loses one byte,
  // matching the counting rule that the first byte starts a character. For C3 A9 both bytes go.
  if (!text.empty()) text.pop_back();
}

}  // namespace vk
