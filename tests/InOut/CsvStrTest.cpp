// The CSV field rules on their own: what a name becomes in a file and back,
// how lines are cut, how money and pack texts are read, which lines are
// headers, and where the separators come from.

#include <gtest/gtest.h>

#include <stdexcept>

#include "Core/Utf8.h"
#include "Source/EximRepCsvStr.h"
#include "Tools/Service/TextConst.h"
#include "vkNames/MessageBoxRules.h"

namespace vk {
namespace {

TEST(CsvStr, NamesBecomeFieldsThatReadBackUnderEitherSeparator) {
  struct Case {
    std::string Name, WithSemicolon, WithComma;
  };
  // A name is quoted when it holds the separator or a quote, and inner quotes are doubled. A name
  // starting with =, +, - or @ is wrapped as a quoted = text, while an = further in is left alone.
  const Case cases[] = {
      {"Bolt", "Bolt", "Bolt"},
      {"Болт; М8", "\"Болт; М8\"", "Болт; М8"},
      {"Гайка, 5", "Гайка, 5", "\"Гайка, 5\""},
      {"a\"b", "\"a\"\"b\"", "\"a\"\"b\""},
      {"=1+2", "\"=\"\"=1+2\"\"\"", "\"=\"\"=1+2\"\"\""},
      {"+380", "\"=\"\"+380\"\"\"", "\"=\"\"+380\"\"\""},
      {"-5", "\"=\"\"-5\"\"\"", "\"=\"\"-5\"\"\""},
      {"@sum", "\"=\"\"@sum\"\"\"", "\"=\"\"@sum\"\"\""},
      {"=\"x\";y", "\"=\"\"=\"\"\"\"x\"\"\"\";y\"\"\"", "\"=\"\"=\"\"\"\"x\"\"\"\";y\"\"\""},
      {"a=b", "a=b", "a=b"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(TCsvStr::EncodeName(c.Name, ";"), c.WithSemicolon);
    EXPECT_EQ(TCsvStr::EncodeName(c.Name, ","), c.WithComma);
    for (const char* separator : {";", ","}) {
      // The line holds the code field, the name and four more fields, then a trailing separator:
      // seven pieces, which the limit cuts to the six checked below.
      const std::string line = "=\"1\"" + std::string(separator) + TCsvStr::EncodeName(c.Name, separator) + separator +
                               "1" + separator + separator + "1" + separator + "1" + separator;
      const auto fields = TCsvStr::CutFields(line, separator, 6);
      ASSERT_EQ(fields.size(), 6u);
      EXPECT_EQ(TCsvStr::DecodeName(fields[1]), c.Name);
      EXPECT_EQ(TCsvStr::DecodeCode(fields[0]), "1");
    }
  }
}

TEST(CsvStr, FieldsAreCutAtSeparatorsOutsideALeadingQuote) {
  using Fields = std::vector<std::string_view>;
  EXPECT_EQ(TCsvStr::CutFields("a;b;c", ";", 6), (Fields{"a", "b", "c"}));
  EXPECT_EQ(TCsvStr::CutFields("a;b;", ";", 6), (Fields{"a", "b", ""}));
  EXPECT_EQ(TCsvStr::CutFields("\"x;y\";z", ";", 6), (Fields{"\"x;y\"", "z"}));
  EXPECT_EQ(TCsvStr::CutFields("x\";\"y;z", ";", 6), (Fields{"x\"", "\"y;z"}));  // not leading: no quoting
  // A leading quote that is never closed takes the rest of the line as one field.
  EXPECT_EQ(TCsvStr::CutFields("\"open;to the end", ";", 6), (Fields{"\"open;to the end"}));
  // Fields beyond the limit of six are dropped.
  EXPECT_EQ(TCsvStr::CutFields("1;2;3;4;5;6;7;8", ";", 6), (Fields{"1", "2", "3", "4", "5", "6"}));
  // A trailing separator after five fields yields an empty sixth field.
  EXPECT_EQ(TCsvStr::CutFields("1;2;3;4;5;", ";", 6).size(), 6u);
  // A separator of more than one byte is matched as a whole sequence.
  EXPECT_EQ(TCsvStr::CutFields("a\xD1\x8B\xD0\xB1", "\xD1\x8B", 6), (Fields{"a", "\xD0\xB1"}));
}

TEST(CsvStr, MoneyTextsAreNormalisedForTheStore) {
  struct Case {
    const char* Field;
    const char* Mark;
    const char* Money;
  };
  // Blank fields become 0.00, and under either mark 2.5 reads 2.50. Under the point mark a comma
  // is plain text, so 1,5 becomes 1,5.00, and 1.234 and 1,2,3 (read as 1.2.3) get no padding.
  // Apostrophes are kept.
  const Case cases[] = {
      {"1250,00", ",", "1250.00"}, {" 3,5 ", ",", "3.50"}, {"7", ",", "7.00"},      {"", ",", "0.00"},
      {"   ", ".", "0.00"},        {"2.5", ".", "2.50"},   {"2.5", ",", "2.50"},    {"1'234,5", ",", "1'234.50"},
      {"1.234", ".", "1.234"},     {"1,5", ".", "1,5.00"}, {"1,2,3", ",", "1.2.3"}, {"-1", ",", "-1.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(TCsvStr::NormalizeMoney(c.Field, c.Mark), c.Money) << c.Field;
  // EncodeMoney goes the other way: apostrophes are dropped and the point becomes the given mark.
  EXPECT_EQ(TCsvStr::EncodeMoney("1'234'567.89", ","), "1234567,89");
  EXPECT_EQ(TCsvStr::EncodeMoney("0.05", "."), "0.05");
}

TEST(CsvStr, PacksAreAPlainCount) {
  struct Case {
    const char* Field;
    bool Ok;
    const char* Packs;
  };
  // After trimming spaces or a tab only digits pass, leading zeros are kept and a blank field
  // reads 0. Signs, decimals, inner spaces and letters fail.
  const Case cases[] = {{"3", true, "3"},     {" 12 ", true, "12"}, {"", true, "0"},    {"\t", true, "0"},
                        {"007", true, "007"}, {"-5", false, ""},    {"3.5", false, ""}, {"1,5", false, ""},
                        {"+5", false, ""},    {"5 5", false, ""},   {"x", false, ""}};
  for (const Case& c : cases) {
    std::string packs;
    EXPECT_EQ(TCsvStr::DecodePacks(c.Field, packs), c.Ok) << c.Field;
    if (c.Ok) {
      EXPECT_EQ(packs, c.Packs) << c.Field;
    }
  }
}

TEST(CsvStr, HeadersOfEveryLanguageWithAnySeparatorAreKnownButNotDataLines) {
  // The list separator is set to |, so a header built with | must be recognised too.
  TCsvStr::InitSeparators({[] { return std::string("|"); }, [] { return std::string(","); }});
  for (std::uint8_t language : {kLangRussian, kLangUkrainian, kLangEnglish}) {
    for (const char* separator : {";", ",", "|"}) {
      const std::string header = TCsvStr::ToFileBytes(TCsvStr::Header(language, separator), 1251);
      EXPECT_TRUE(TCsvStr::IsHeaderLine(header, 1251)) << header;
      // The header is still recognised with its last byte cut off.
      EXPECT_TRUE(TCsvStr::IsHeaderLine(header.substr(0, header.size() - 1), 1251)) << header;
      // Another language's file code page still finds a Cyrillic header.
      EXPECT_TRUE(TCsvStr::IsHeaderLine(TCsvStr::Header(language, separator), 65001)) << header;
    }
  }
  // Letter case is ignored when a header is matched.
  EXPECT_TRUE(TCsvStr::IsHeaderLine("cODE,nAME,pRICE,dATE,qNT,pKS,cOST,", 1251));
  EXPECT_TRUE(TCsvStr::IsHeaderLine(TCsvStr::ToFileBytes("КОД;НАИМЕНОВАНИЕ;ЦЕНА;ДАТА;К-ВО;УПК;СТОИМОСТЬ", 1251), 1251));
  // Six names, an extra empty field, a foreign separator or a data line do not make a header.
  EXPECT_FALSE(TCsvStr::IsHeaderLine("Code;Name;Price;Date;Qnt;Pks", 1251));
  EXPECT_FALSE(TCsvStr::IsHeaderLine("Code;Name;Price;Date;Qnt;Pks;Cost;;", 1251));
  EXPECT_FALSE(TCsvStr::IsHeaderLine("Code:Name:Price:Date:Qnt:Pks:Cost:", 1251));
  EXPECT_FALSE(TCsvStr::IsHeaderLine("=\"1\";Code;1,00;;1,00;1;1,00;", 1251));
  EXPECT_FALSE(TCsvStr::IsHeaderLine("", 1251));
}

TEST(CsvStr, SeparatorsAreTheLocalesFirstCharactersWithFallbacks) {
  struct Case {
    std::function<std::string()> List, Decimal;
    const char* WantList;
    const char* WantDecimal;
  };
  auto answer = [](std::string text) { return [text] { return text; }; };
  auto fail = [] { return []() -> std::string { throw std::runtime_error("no locale"); }; };
  const Case cases[] = {
      {answer(","), answer("."), ",", "."},  {answer(";"), answer(","), ";", ","},
      {answer("؛;"), answer("٫"), "؛", "٫"},  // the first character, however many bytes it takes
      {answer(""), answer(""), ";", ","},    {fail(), fail(), ";", ","},
      {nullptr, answer("."), ";", "."},
  };
  // An empty answer, a throwing function or a missing one falls back to ; and , for each separator
  // on its own.
  for (const Case& c : cases) {
    TCsvStr::InitSeparators({c.List, c.Decimal});
    EXPECT_EQ(TCsvStr::ListSeparator(), c.WantList);
    EXPECT_EQ(TCsvStr::DecimalMark(), c.WantDecimal);
  }
  // The per-language pairs are fixed and do not follow the locale.
  EXPECT_EQ(TCsvStr::LanguageSeparators(kLangRussian), (TCsvSeparators{";", ","}));
  EXPECT_EQ(TCsvStr::LanguageSeparators(kLangEnglish), (TCsvSeparators{",", "."}));
}

TEST(CsvStr, BadLinesBreakIntoPiecesThatFitTheBox) {
  const auto width = [](const std::string& text) {
    int w = 0;
    // Each byte counts as one character here, W being 30 wide and anything else 10.
    for (char32_t c : std::u32string(text.begin(), text.end())) w += c == 'W' ? 30 : 10;
    return w;
  };
  using Pieces = std::vector<std::string>;
  const auto pieces = [&](const std::string& text, int boxWidth) {
    return BreakToWidth(text, Utf8MarkedBreaks(text), boxWidth, width);
  };
  // At 35, three 10-wide characters fit (30) and a fourth would make 40, so each piece is three
  // long.
  EXPECT_EQ(pieces("abcdefgh", 35), (Pieces{"abc", "def", "gh"}));
  // a next to W is already 40, over 35, so every character stands alone.
  EXPECT_EQ(pieces("aWWa", 35), (Pieces{"a", "W", "W", "a"}));  // too wide alone: a piece of its own
  EXPECT_EQ(pieces("", 35), Pieces{});
  EXPECT_EQ(pieces("ab", 1000), Pieces{"ab"});
  // A bad byte's mark is never broken; "<" alone, or with what is not hex, is a character.
  EXPECT_EQ(pieces("ab<E9><E9>", 55), (Pieces{"ab", "<E9>", "<E9>"}));
  // Lowercase hex and an unfinished <E are plain characters and are broken like any others.
  EXPECT_EQ(pieces("ab<e9>x<E", 35), (Pieces{"ab<", "e9>", "x<E"}));
  // A long line is cut before it is broken: never inside a bad byte's mark.
  for (int n = 4; n <= 8; ++n) {
    // Cuts at 4 to 6 would end inside the seven-character mark, so the whole mark is dropped; from
    // 7 on it fits.
    EXPECT_EQ(TCsvStr::CutShown("Caf<E9>", n), n < 7 ? "Caf" : "Caf<E9>") << n;
  }
  // The count is in characters, not bytes: three Cyrillic letters come back.
  EXPECT_EQ(TCsvStr::CutShown("Мука <E9>", 3), "Мук");
}

}  // namespace
}  // namespace vk
