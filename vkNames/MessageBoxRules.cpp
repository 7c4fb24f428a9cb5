/*
 * Holds the message box's rules without its window: the icon and button kind read from a flags
 * word, the setup of its one or two buttons, and line breaking against a width. The wrapping
 * functions never measure text themselves. The caller's textWidth alone decides each break, so any
 * measure, such as a character count, drives them.
 */
#include "vkNames/MessageBoxRules.h"

#include "Core/Utf8.h"

namespace vk {

int MessageBoxIconId(int flags) {
  // The icon kind sits in bits 4 to 7: flags 33 (two buttons, question) masks to 32 and gives
  // kIdiQuestion.
  switch (flags & 0xF0) {
    case kMbIconError: return kIdiHand;
    case kMbIconQuestion: return kIdiQuestion;
    case kMbIconWarning: return kIdiExclamation;
    case kMbIconInformation: return kIdiAsterisk;
  }
  return 0;
}

bool HasTwoButtons(int flags) { return (flags & 0x0F) == kMbTwoButtons; }

TMessageBoxButtons PlanMessageBoxButtons(int flags, const std::string& firstCaption, const std::string& firstHint,
                                         const std::string& secondCaption, const std::string& secondHint) {
  constexpr int kFirst = 1, kSecond = 2;
  TMessageBoxButtons buttons;
  if (!HasTwoButtons(flags)) {
    // With one button, Btn1 stays empty and the right-hand Btn2 takes the first caption, pressed
    // by both Enter and Esc.
    buttons.Btn2 = {firstCaption, firstHint, /*Default=*/true, /*Cancel=*/true, kFirst};
    return buttons;
  }
  buttons.Btn1 = TMessageButtonSetup{firstCaption, firstHint, /*Default=*/true, /*Cancel=*/false, kFirst};
  buttons.Btn2 = {secondCaption, secondHint, /*Default=*/false, /*Cancel=*/true, kSecond};
  buttons.Btn1Focused = true;
  return buttons;
}

namespace {

// Reads the path a segment at a time: up to and including the next
// backslash, or to the end.
class PathSegments {
 public:
  explicit PathSegments(const std::string& path) : path_(path) {}
  bool Unread() const { return pos_ < path_.size(); }
  std::string Next() {
    size_t slash = path_.find('\\', pos_);
    size_t end = slash == std::string::npos ? path_.size() : slash + 1;
    std::string segment = path_.substr(pos_, end - pos_);
    pos_ = end;
    return segment;
  }

 private:
  // Held by reference, so the path passed in must outlive the reader.
  const std::string& path_;
  size_t pos_ = 0;
};

}  // namespace

std::string WrapPathLines(const std::string& path, int width, const std::function<int(const std::string&)>& textWidth) {
  static const std::string kLineBreak = "\r\n";
  PathSegments segments(path);
  std::string result;
  std::string line;
  std::string pending;
  // pending holds a segment read but not yet placed. With a character count as textWidth and width
  // 6, "C:\ab\cd\e" becomes "C:\", "ab\" and "cd\e".
  while (segments.Unread()) {
    while (segments.Unread() && textWidth(line + pending) < width) {
      line += pending;
      pending = segments.Next();
    }
    if (!segments.Unread()) break;
    // The line is full: the pending segment opens the next one (the very
    // first line is empty only when the first segment alone is too wide).
    if (!line.empty()) result += line + kLineBreak;
    line = pending;
    pending = segments.Next();
  }
  // The last segment joins the last line when it fits, or when that line is empty.
  if (line.empty() || textWidth(line + pending) < width) return result + line + pending;
  return result + line + kLineBreak + pending;
}

std::vector<std::string> BreakToWidth(const std::string& text, const std::vector<size_t>& breaks, int width,
                                      const std::function<int(const std::string&)>& textWidth) {
  std::vector<std::string> pieces;
  std::string piece;
  for (size_t i = 0; i + 1 < breaks.size(); ++i) {
    const std::string unit = text.substr(breaks[i], breaks[i + 1] - breaks[i]);
    // The empty test keeps a too-wide unit from closing an empty piece. Fewer than two breaks give
    // no pieces.
    if (!piece.empty() && textWidth(piece + unit) >= width) {
      pieces.push_back(piece);
      piece.clear();
    }
    piece += unit;
  }
  if (!piece.empty()) pieces.push_back(std::move(piece));
  return pieces;
}

}  // namespace vk
