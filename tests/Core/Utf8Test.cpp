/*
 * Checks the UTF-8 helpers on fixed inputs: strict decoding with one replacement character per
 * maximal invalid subpart, a form that marks each invalid byte as hex in angle brackets, UTF-16
 * conversion both ways, and counting and cutting by characters. Adjacent literals are split where
 * a hex escape would otherwise absorb a following letter that is a hex digit.
 */
#include <gtest/gtest.h>

#include "Core/Utf8.h"

namespace vk {
namespace {

// Each row also as the import shows a line: invalid bytes marked one by one.
TEST(Utf8, DecodesStrictlyWithOneReplacementPerMaximalInvalidSubpart) {
  struct Case {
    std::string in;
    std::u32string want;
    std::string marked;
  } cases[] = {
      {"\xD0\x9A\xD0\xBB\xD0\xB5\xD0\xB9 A", U"\u041A\u043B\u0435\u0439 A", "\xD0\x9A\xD0\xBB\xD0\xB5\xD0\xB9 A"},
      {"\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u20AC\U0001F600", "\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"\xC0\xAF", U"\uFFFD\uFFFD", "<C0><AF>"},                              // overlong "/"
      {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD", "<E0><80><AF>"},                // overlong, three bytes
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", "<ED><A0><80>"},                // an encoded surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", "<F4><90><80><80>"},  // above U+10FFFF
      {"\xF5\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", "<F5><80><80><80>"},  // no lead byte from F5 on
      {"\xF7\xBF\xBF\xBFz", U"\uFFFD\uFFFD\uFFFD\uFFFDz", "<F7><BF><BF><BF>z"},
      {"\xF8\x88\x80\x80\x80\xFF", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", "<F8><88><80><80><80><FF>"},
      {"\xE4\xB8x", U"\uFFFDx", "<E4><B8>x"},  // a cut sequence is one character
      {"a\xF0\x9F\x98", U"a\uFFFD", "a<F0><9F><98>"},
      {"\x80\xBF", U"\uFFFD\uFFFD", "<80><BF>"},
      {"Caf\xE9 \xEF\xBF\xBD", U"Caf\uFFFD \uFFFD", "Caf<E9> \xEF\xBF\xBD"},  // 1252 bytes; a real U+FFFD
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8Decode(c.in), c.want) << c.in;
    EXPECT_EQ(Utf8MarkInvalid(c.in), c.marked);
    // Validity is derived from the marked form: a string is valid exactly when marking changes
    // nothing, so a genuine replacement character in the input still counts as valid.
    EXPECT_EQ(Utf8Valid(c.in), c.marked == c.in) << c.in;
  }
}

TEST(Utf8, Utf16RoundTripKeepsPairsAndReplacesLoneSurrogates) {
  std::u16string text = u"\u0416x\U0001F600\u20AC";
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
  EXPECT_EQ(Utf16ToUtf8(u"a\xD800"
                        u"b\xDC00"),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80"), u"\U0001F600");
  std::string appended;
  // A surrogate value and one past the highest code point each append the three-byte replacement,
  // while the valid characters around them encode normally.
  for (char32_t c : {U'\u0416', char32_t{0xDFFF}, char32_t{0x110000}, U'\U0001F600'}) Utf8Append(appended, c);
  EXPECT_EQ(appended, "\xD0\x96\xEF\xBF\xBD\xEF\xBF\xBD\xF0\x9F\x98\x80");
}

TEST(Utf8, CountsAndCutsByCharactersWithoutLosingBrokenBytes) {
  const std::string text =
      "\x80\xD0\x96"
      "a\xF0\x9F\x98\x80";  // a stray byte, Ж, a, an emoji
  EXPECT_EQ(Utf8Length(text), 4);
  // Five starts for four characters: the last entry is the byte size, closing the final character.
  EXPECT_EQ(Utf8CharacterStarts(text), (std::vector<size_t>{0, 1, 3, 4, 8}));
  EXPECT_EQ(Utf8PrefixBytes(text, 2), 3u);
  EXPECT_EQ(Utf8PrefixBytes(text, 9), text.size());
  std::string cut = text;
  // The four-byte emoji goes as one unit, not a byte at a time.
  Utf8DropLast(cut);
  EXPECT_EQ(cut,
            "\x80\xD0\x96"
            "a");
  for (int i = 0; i < 3; ++i) Utf8DropLast(cut);
  EXPECT_EQ(cut, "");
  Utf8DropLast(cut);
  EXPECT_EQ(cut, "");
}

}  // namespace
}  // namespace vk
