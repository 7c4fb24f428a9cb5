/*
 * Implements the CSV field rules that export and import share. The list separator and decimal mark
 * are asked for once from queries and kept in function-local statics until the next
 * InitSeparators; before the first call they hold ";" and ",". Header lines are built from the
 * language text table, and encoders make codes, names, money and dates fit for a spreadsheet, with
 * decoders to read them back. On import, IsHeaderLine finds the language, separator and code page
 * from a raw line. CutFields then splits later lines by that separator before the Decode and
 * Normalize helpers read each field.
 */
#include "Source/EximRepCsvStr.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "Core/Utf8.h"
#include "Platform/CodePage.h"
#include "Platform/Locale.h"
#include "Tools/Service/RegionInfo.h"
#include "Tools/Service/StringUtils.h"
#include "Tools/Service/TextConst.h"

namespace vk {
namespace {

// Rows of the CSV export's text table.
constexpr std::uint8_t kFirstTitleRow = 3;
constexpr std::uint8_t kTitleCount = 7;
constexpr std::uint8_t kListSeparatorRow = 13;
constexpr std::uint8_t kDecimalMarkRow = 14;
// The date column's width: the date of a date-time text without its time.
constexpr int kDateWidth = 10;

constexpr char kFallbackListSeparator[] = ";";
constexpr char kFallbackDecimalMark[] = ",";
// Russian and Ukrainian headers are Cyrillic, which only code page 1251
// holds among those the program is used with.
constexpr std::uint32_t kCyrillicCodePage = 1251;
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// A function-local static, so the value exists before any InitSeparators call and every caller
// shares it.
std::string& StoredListSeparator() {
  static std::string separator = kFallbackListSeparator;
  return separator;
}

std::string& StoredDecimalMark() {
  static std::string mark = kFallbackDecimalMark;
  return mark;
}

// Utf8PrefixBytes with 1 gives the byte length of the first code point, so a multi-byte character
// stays whole; an empty text gives an empty result.
std::string FirstCharacter(std::string_view text) { return std::string(text.substr(0, Utf8PrefixBytes(text, 1))); }

// The query's first character; the fallback when it has none or raises.
std::string AskOne(const std::function<std::string()>& query, const char* fallback) {
  std::string answer;
  // An exception from the query counts as an empty answer, so the fallback is used.
  try {
    if (query) answer = query();
  } catch (...) {
    answer.clear();
  }
  answer = FirstCharacter(answer);
  return answer.empty() ? std::string(fallback) : answer;
}

bool StartsWithFormulaCharacter(const std::string& name) {
  return !name.empty() && (name[0] == '=' || name[0] == '+' || name[0] == '-' || name[0] == '@');
}

// Encloses the text in double quotes, every inner one doubled.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    out += c;
    // Example: a"b gives "a""b".
    if (c == '"') out += '"';
  }
  return out + '"';
}

// The inverse of Quoted for a text that begins with a double quote: up to
// the first single closing quote, doubled ones made single; the rest after
// it is dropped.
std::string Unquoted(std::string_view text) {
  std::string out;
  // Starts at 1 to skip the opening quote; example: "a""b"x gives a"b, with x dropped.
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] != '"') {
      out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '"') {
      out += '"';
      ++i;
    } else {
      break;
    }
  }
  return out;
}

bool EnclosedInQuotes(std::string_view text, std::size_t from) {
  // A lone double quote passes both tests (it is the first and the last byte), and Unquoted then
  // reads it as empty.
  return text.size() >= from + 1 && text[from] == '"' && text.back() == '"';
}

bool EndsWith(std::u16string_view text, std::u16string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The separators a header may stand with: the locale's, then each language's own.
std::array<std::string, 1 + kLanguageCount> HeaderSeparators() {
  // For each language, IsHeaderLine tries these in this order, so the locale's separator is
  // reported when it matches as well as a language's own.
  return {TCsvStr::ListSeparator(), TCsvStr::LanguageSeparators(kLangRussian).List,
          TCsvStr::LanguageSeparators(kLangUkrainian).List, TCsvStr::LanguageSeparators(kLangEnglish).List};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The platform functions are handed over uncalled, so the locale is read at each InitSeparators
// call and not here.
TSeparatorQueries SystemSeparatorQueries() { return {platform::UserListSeparator, platform::UserDecimalSeparator}; }

void TCsvStr::InitSeparators(const TSeparatorQueries& queries) {
  StoredListSeparator() = AskOne(queries.ListSeparator, kFallbackListSeparator);
  StoredDecimalMark() = AskOne(queries.DecimalSeparator, kFallbackDecimalMark);
}

const std::string& TCsvStr::ListSeparator() { return StoredListSeparator(); }

const std::string& TCsvStr::DecimalMark() { return StoredDecimalMark(); }

TCsvSeparators TCsvStr::LanguageSeparators(std::uint8_t language) {
  // Only the first character of each table text is kept, matching how InitSeparators cuts the
  // locale's answers.
  return {FirstCharacter(GetCsvExportLangText(language, kListSeparatorRow)),
          FirstCharacter(GetCsvExportLangText(language, kDecimalMarkRow))};
}

std::string TCsvStr::Header(std::uint8_t language, std::string_view separator) {
  std::string header;
  // The last title gets a separator as well, so the header ends with one; IsHeaderLine accepts it
  // with or without.
  for (std::uint8_t i = 0; i < kTitleCount; ++i) {
    header += GetCsvExportLangText(language, static_cast<std::uint8_t>(kFirstTitleRow + i));
    header += separator;
  }
  return header;
}

// Example: code 0012 gives ="0012", which DecodeCode turns back into 0012.
std::string TCsvStr::EncodeCode(const std::string& code) { return "=\"" + code + "\""; }

std::string TCsvStr::EncodeName(const std::string& name, std::string_view separator) {
  // Example: -5 mm becomes ="-5 mm", which holds a double quote and so is quoted again as "=""-5
  // mm""".
  const std::string field = StartsWithFormulaCharacter(name) ? "=" + Quoted(name) : name;
  if (field.find(separator) != std::string::npos || field.find('"') != std::string::npos) return Quoted(field);
  return field;
}

std::string TCsvStr::EncodeMoney(const std::string& money, std::string_view decimalMark) {
  std::string out;
  for (char c : money) {
    // Apostrophes are dropped as group marks, and every '.' becomes the mark, which may be several
    // bytes long.
    if (c == '\'') continue;
    if (c == '.') {
      out += decimalMark;
    } else {
      out += c;
    }
  }
  return out;
}

std::string TCsvStr::EncodeDate(const std::string& date) { return PadRight(date, kDateWidth, U' '); }

bool TCsvStr::IsHeaderLine(std::string_view line, std::uint32_t fileCodePage, std::string* separatorFound,
                           std::uint32_t* codePageFound) {
  struct TReading {
    std::uint32_t CodePage;
    std::u16string Text;
  };
  // The line is read both in the file's code page and in 1251; the first reading is reused when
  // the two code pages are the same.
  const std::string bytes(line);
  const TReading inFileCodePage{fileCodePage, CodePageToWide(bytes, fileCodePage)};
  const TReading inCyrillic{kCyrillicCodePage, fileCodePage == kCyrillicCodePage
                                                   ? inFileCodePage.Text
                                                   : CodePageToWide(bytes, kCyrillicCodePage)};
  const auto separators = HeaderSeparators();
  for (std::uint8_t language = 0; language < kLanguageCount; ++language) {
    // A Cyrillic header is looked for in 1251 as well as in the file's code page.
    std::vector<const TReading*> readings{&inFileCodePage};
    // English titles are not looked for in 1251, so English lines get only the file's code page.
    if (language != kLangEnglish && fileCodePage != kCyrillicCodePage) readings.push_back(&inCyrillic);
    for (const std::string& separator : separators) {
      const std::u16string full = Utf8ToUtf16(Header(language, separator));
      const std::u16string mark = Utf8ToUtf16(separator);
      for (const TReading* reading : readings) {
        std::u16string_view header = full;
        // When the line does not end with the separator, the expected header loses its final
        // separator, so both forms compare equal.
        if (!reading->Text.empty() && !EndsWith(reading->Text, mark)) header.remove_suffix(mark.size());
        if (platform::CompareTextIgnoreCase(reading->Text, header) != 0) continue;
        if (separatorFound) *separatorFound = separator;
        // The first match wins: languages in order 0 to 2, each with the separators in
        // HeaderSeparators' order, and the file's code page before 1251.
        if (codePageFound) *codePageFound = reading->CodePage;
        return true;
      }
    }
  }
  return false;
}

std::vector<std::string_view> TCsvStr::CutFields(std::string_view line, std::string_view separator,
                                                 std::size_t maxFields) {
  std::vector<std::string_view> fields;
  // An empty separator would match at every position, so the whole line becomes one field.
  if (separator.empty()) return {line};
  std::size_t position = 0;
  while (fields.size() < maxFields) {
    // Only a field that opens with a quote tracks quotes; each quote toggles, so a doubled quote
    // leaves the state as it was.
    const bool quotedField = position < line.size() && line[position] == '"';
    bool insideQuotes = false;
    std::size_t end = position;
    while (end < line.size()) {
      if (quotedField && line[end] == '"') {
        insideQuotes = !insideQuotes;
      } else if (!insideQuotes && line.compare(end, separator.size(), separator) == 0) {
        break;
      }
      ++end;
    }
    fields.push_back(line.substr(position, end - position));
    // Example with ";": a;b; gives a, b and an empty third field for maxFields 5; for maxFields 2
    // it gives a and b, and nothing after them is kept.
    if (end >= line.size()) break;
    position = end + separator.size();
    if (position == line.size() && fields.size() < maxFields) {
      fields.push_back({});
      break;
    }
  }
  return fields;
}

std::string TCsvStr::DecodeCode(std::string_view field) {
  std::string code;
  for (char c : field) {
    // Every non-digit is dropped, so ="0012" gives 0012, and a sign or a blank is lost as well.
    if (IsDigit(c)) code += c;
  }
  return code;
}

std::string TCsvStr::DecodeName(std::string_view field) {
  // Example: "=""-5 mm""" first loses its outer quotes, giving ="-5 mm", and the formula form is
  // then removed, giving -5 mm.
  std::string name = EnclosedInQuotes(field, 0) ? Unquoted(field) : std::string(field);
  // The formula form, ="...", of a name that begins like a formula.
  if (name.size() >= 3 && name[0] == '=' && EnclosedInQuotes(name, 1))
    name = Unquoted(std::string_view(name).substr(1));
  return name;
}

std::string TCsvStr::NormalizeMoney(std::string_view field, std::string_view decimalMark) {
  const std::string_view trimmed = TrimBlanks(field);
  // Examples with ",": " 12,5 " gives 12.50, 7 gives 7.00, and 1.234 stays 1.234.
  if (trimmed.empty()) return "0.00";
  std::string text;
  for (std::size_t i = 0; i < trimmed.size();) {
    // The mark is compared as a whole string, so a multi-byte mark becomes a single '.'.
    if (!decimalMark.empty() && trimmed.compare(i, decimalMark.size(), decimalMark) == 0) {
      text += '.';
      i += decimalMark.size();
    } else {
      text += trimmed[i++];
    }
  }
  std::size_t point = text.find('.');
  if (point == std::string::npos) {
    point = text.size();
    text += '.';
  }
  while (text.size() - point - 1 < 2) text += '0';
  return text;
}

bool TCsvStr::DecodePacks(std::string_view field, std::string& packs) {
  const std::string_view trimmed = TrimBlanks(field);
  for (char c : trimmed) {
    // Any non-digit, including a sign or a decimal mark, makes the field rejected, and packs keeps
    // its earlier value.
    if (!IsDigit(c)) return false;
  }
  packs = trimmed.empty() ? "0" : std::string(trimmed);
  return true;
}

std::uint32_t TCsvStr::TakeFileCodePage(std::string& firstLine, std::uint32_t dataCodePage) {
  // The mark is removed from the line passed in, which therefore has to be the file's first line
  // as read.
  if (!firstLine.starts_with(kUtf8ByteOrderMark)) return dataCodePage;
  firstLine.erase(0, kUtf8ByteOrderMark.size());
  return platform::kCodePageUtf8;
}

std::string TCsvStr::ToFileBytes(const std::string& text, std::uint32_t fileCodePage) {
  return Utf8ToCodePage(text, fileCodePage);
}

std::string TCsvStr::FromFileBytes(const std::string& bytes, std::uint32_t fileCodePage) {
  return CodePageToUtf8(bytes, fileCodePage);
}

bool TCsvStr::ReadsWhole(const std::string& bytes, std::uint32_t codePage) {
  // Example: malformed bytes give false for UTF-8; any bytes give true for another code page.
  return codePage != platform::kCodePageUtf8 || Utf8Valid(bytes);
}

std::string TCsvStr::Shown(const std::string& bytes, std::uint32_t codePage) {
  return codePage == platform::kCodePageUtf8 ? Utf8MarkInvalid(bytes) : FromFileBytes(bytes, codePage);
}

std::string TCsvStr::CutShown(const std::string& shown, std::int32_t characters) {
  // end is the byte length of the first characters; the largest marked break not past it is taken,
  // so a cut inside a byte's mark moves back to where that mark starts.
  const size_t end = Utf8PrefixBytes(shown, characters);
  const std::vector<size_t> breaks = Utf8MarkedBreaks(shown);
  return shown.substr(0, *std::prev(std::upper_bound(breaks.begin(), breaks.end(), end)));
}

std::string_view TrimBlanks(std::string_view text) {
  // Every byte up to the space counts as blank, control characters included; bytes of UTF-8
  // multi-byte characters are above 127 and never do.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace vk
