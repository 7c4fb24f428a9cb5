/*
 * Colours, GDI fonts and the TCanvas drawing wrapper over an HDC. TFont builds its HFONT only on
 * demand and drops it whenever its look changes. TCanvas keeps the font, brush and pen it last
 * selected and makes new ones only when the wanted look differs. Its destructor puts back the
 * objects the DC held when the canvas was made. On top of that sit text drawing, measuring per
 * character, placing text at given character ends, and finding the pixels a line really inks.
 */
#include "Gui/Graphics.h"

#include <algorithm>

#include "Platform/win32/Utf16.h"

namespace vk::gui {

using platform::Utf8ToWide;

// A colour whose top byte equals clSystemColor carries a system colour index in its low byte;
// GetSysColor resolves it at each call, so a change of system colours shows at the next realize.
// Any other colour just loses its top byte.
COLORREF ColorToRGB(TColor color) {
  if ((color & 0xFF000000) == clSystemColor) return GetSysColor(static_cast<int>(color & 0xFF));
  return color & 0x00FFFFFF;
}

// The height goes to lfHeight unchanged, so GDI's sign rule holds: negative asks for a character
// height, positive for a cell height. lstrcpynW truncates a longer face name to LF_FACESIZE-1
// characters, always terminated.
HFONT CreateFontFor(const TFont& font) {
  LOGFONTW lf{};
  lf.lfHeight = font.Height();
  lf.lfWeight = (font.Style() & fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (font.Style() & fsItalic) ? TRUE : FALSE;
  lf.lfUnderline = (font.Style() & fsUnderline) ? TRUE : FALSE;
  lf.lfStrikeOut = (font.Style() & fsStrikeOut) ? TRUE : FALSE;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH;
  std::wstring name = Utf8ToWide(font.Name());
  lstrcpynW(lf.lfFaceName, name.c_str(), LF_FACESIZE);
  return CreateFontIndirectW(&lf);
}

// Only the look is copied; the cached handle is dropped, so each font builds its own HFONT on its
// next Handle().
TFont& TFont::operator=(const TFont& other) {
  if (this == &other) return *this;
  name_ = other.name_;
  height_ = other.height_;
  style_ = other.style_;
  color_ = other.color_;
  handle_.Reset();
  return *this;
}

void TFont::SetName(const std::string& name) {
  name_ = name;
  handle_.Reset();
}

void TFont::SetHeight(int height) {
  height_ = height;
  handle_.Reset();
}

void TFont::SetStyle(unsigned style) {
  style_ = style;
  handle_.Reset();
}

// Built lazily from a const method, so handle_ is mutable. A failed CreateFontIndirectW leaves it
// empty and is retried on the next call.
HFONT TFont::Handle() const {
  if (!handle_) handle_.Reset(CreateFontFor(*this));
  return handle_.Get();
}

TCanvas::TCanvas(HDC dc) : dc_(dc) {
  originalFont_ = GetCurrentObject(dc, OBJ_FONT);
  originalBrush_ = GetCurrentObject(dc, OBJ_BRUSH);
  originalPen_ = GetCurrentObject(dc, OBJ_PEN);
}

TCanvas::~TCanvas() {
  // Our objects must leave the DC before their owners delete them.
  SelectObject(dc_, originalFont_);
  SelectObject(dc_, originalBrush_);
  SelectObject(dc_, originalPen_);
}

// The new font is selected before it replaces font_. The old one is therefore out of the DC when
// the move deletes it.
void TCanvas::RealizeFont() {
  if (font_ && realizedFont_.SameLook(Font)) return;
  UniqueFont made(CreateFontFor(Font));
  SelectObject(dc_, made.Get());
  font_ = std::move(made);
  realizedFont_ = Font;
}

// The brush is keyed on the resolved RGB, not the TColor. Two colours giving the same RGB share
// one brush.
void TCanvas::RealizeBrush() {
  COLORREF rgb = ColorToRGB(Brush.Color);
  if (brush_ && rgb == brushRgb_) return;
  UniqueBrush made(CreateSolidBrush(rgb));
  SelectObject(dc_, made.Get());
  brush_ = std::move(made);
  brushRgb_ = rgb;
}

void TCanvas::RealizePen() {
  COLORREF rgb = ColorToRGB(Pen.Color);
  if (pen_ && rgb == penRgb_ && Pen.Width == penWidth_) return;
  UniquePen made(CreatePen(PS_SOLID, Pen.Width, rgb));
  SelectObject(dc_, made.Get());
  pen_ = std::move(made);
  penRgb_ = rgb;
  penWidth_ = Pen.Width;
}

// A solid brush paints the text cells in the brush colour; any other style draws the text
// transparent.
void TCanvas::PrepareText() {
  RealizeFont();
  SetTextColor(dc_, ColorToRGB(Font.Color()));
  if (Brush.Style == TBrushStyle::bsSolid) {
    SetBkMode(dc_, OPAQUE);
    SetBkColor(dc_, ColorToRGB(Brush.Color));
  } else {
    SetBkMode(dc_, TRANSPARENT);
  }
}

void TCanvas::FillRect(const RECT& rect) {
  if (Brush.Style == TBrushStyle::bsClear) return;
  RealizeBrush();
  ::FillRect(dc_, &rect, brush_.Get());
}

void TCanvas::FrameRect(const RECT& rect) {
  RealizeBrush();
  ::FrameRect(dc_, &rect, brush_.Get());
}

// The hollow stock brush is selected only for this call; the guard restores the realized brush.
// The outline still uses the pen.
void TCanvas::Rectangle(const RECT& rect) {
  RealizePen();
  if (Brush.Style == TBrushStyle::bsClear) {
    SelectGuard hollow(dc_, GetStockObject(NULL_BRUSH));
    ::Rectangle(dc_, rect.left, rect.top, rect.right, rect.bottom);
    return;
  }
  RealizeBrush();
  ::Rectangle(dc_, rect.left, rect.top, rect.right, rect.bottom);
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  PrepareText();
  std::wstring wide = Utf8ToWide(text);
  ExtTextOutW(dc_, x, y, 0, nullptr, wide.c_str(), static_cast<UINT>(wide.size()), nullptr);
}

void TCanvas::TextRect(const RECT& rect, int x, int y, const std::string& text) {
  PrepareText();
  std::wstring wide = Utf8ToWide(text);
  UINT options = ETO_CLIPPED | (Brush.Style == TBrushStyle::bsSolid ? ETO_OPAQUE : 0);
  ExtTextOutW(dc_, x, y, options, &rect, wide.c_str(), static_cast<UINT>(wide.size()), nullptr);
}

// Returns the right edge of each character, counted from the text's start. For "A" and a surrogate
// pair with unit ends {7, 12, 19}, the high unit is skipped, giving {7, 19}. Both empty text and a
// failed measure return an empty vector.
std::vector<int> TCanvas::CharacterEnds(const std::string& text) {
  RealizeFont();
  std::wstring wide = Utf8ToWide(text);
  std::vector<int> unitEnds(wide.size());
  SIZE size{};
  if (!wide.empty() &&
      !GetTextExtentExPointW(dc_, wide.c_str(), static_cast<int>(wide.size()), 0, nullptr, unitEnds.data(), &size)) {
    return {};
  }
  std::vector<int> ends;
  for (size_t i = 0; i < wide.size(); ++i) {
    // A character outside the basic plane ends with the second unit of its pair.
    if (IS_HIGH_SURROGATE(wide[i]) && i + 1 < wide.size()) continue;
    ends.push_back(unitEnds[i]);
  }
  return ends;
}

// Turns cumulative ends back into per-unit advances. With ends {7, 19} for "A" and a pair, the
// advances are {7, 12, 0}.
void TCanvas::TextRectPlaced(const RECT& rect, int x, int y, const std::string& text, const std::vector<int>& ends) {
  PrepareText();
  std::wstring wide = Utf8ToWide(text);
  // One advance per UTF-16 unit: a pair takes its character's advance on
  // the first unit.
  std::vector<INT> advances(wide.size(), 0);
  size_t character = 0;
  int previous = 0;
  bool placed = true;
  for (size_t i = 0; i < wide.size(); ++i) {
    if (i > 0 && IS_LOW_SURROGATE(wide[i]) && IS_HIGH_SURROGATE(wide[i - 1])) continue;
    // Fewer ends than characters: the font's own spacing is used instead, with null advances.
    if (character == ends.size()) {
      placed = false;
      break;
    }
    advances[i] = ends[character] - previous;
    previous = ends[character++];
  }
  // More ends than characters also falls back to the font's spacing.
  placed = placed && character == ends.size();
  UINT options = ETO_CLIPPED | (Brush.Style == TBrushStyle::bsSolid ? ETO_OPAQUE : 0);
  ExtTextOutW(dc_, x, y, options, &rect, wide.c_str(), static_cast<UINT>(wide.size()),
              placed ? advances.data() : nullptr);
}

SIZE TCanvas::TextExtent(const std::string& text) {
  RealizeFont();
  std::wstring wide = Utf8ToWide(text);
  SIZE size{};
  GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
  return size;
}

int TCanvas::TextWidth(const std::string& text) { return TextExtent(text).cx; }

// Measures on a screen DC through a temporary canvas, so no window is needed.
int ScreenTextWidth(const TFont& font, const std::string& text) {
  WindowDc screen(nullptr);
  TCanvas canvas(screen.Dc());
  canvas.Font = font;
  return canvas.TextWidth(text);
}

int ScreenTextHeight(const TFont& font, const std::string& text) {
  WindowDc screen(nullptr);
  TCanvas canvas(screen.Dc());
  canvas.Font = font;
  return canvas.TextHeight(text);
}

int TCanvas::TextHeight(const std::string& text) { return TextExtent(text).cy; }

// Renders the line in black on white into a top-down 32-bit DIB, padded on both sides, then scans
// for the pixels drawn. Empty text, and text that leaves no ink, give a zero span. GDI failures
// give no value.
std::optional<TCanvas::TInkSpan> TCanvas::InkSpan(const std::string& line, UINT flags) {
  const std::wstring wide = Utf8ToWide(line);
  if (wide.empty()) return TInkSpan{};
  RealizeFont();
  // Alignment and word breaking are stripped so the text starts at the left of its rectangle on
  // one line. DT_NOCLIP lets overhangs reach the padding.
  flags = (flags & ~static_cast<UINT>(DT_CENTER | DT_RIGHT | DT_WORDBREAK)) | DT_SINGLELINE | DT_NOCLIP;
  RECT measure{0, 0, 0, 0};
  ::DrawTextW(dc_, wide.c_str(), static_cast<int>(wide.size()), &measure, flags | DT_CALCRECT);
  // Room on both sides for letters that reach past the measure.
  const int pad = std::max<int>(8, measure.bottom);
  // For a measure of 40 by 16, pad is 16, giving a bitmap of 72 by 32.
  const int width = measure.right + 2 * pad, height = measure.bottom + pad;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  MemoryDc memory;
  UniqueBitmap bitmap(CreateDIBSection(memory.Dc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!memory.Dc() || !bitmap || !bits) return std::nullopt;
  constexpr uint32_t kPaper = 0x00FFFFFF;
  uint32_t* const pixels = static_cast<uint32_t*>(bits);
  std::fill_n(pixels, static_cast<size_t>(width) * static_cast<size_t>(height), kPaper);
  SelectGuard bitmapSelected(memory.Dc(), bitmap.Get());
  // The canvas's realized font is used, so the span matches what TextRect would draw.
  SelectGuard fontSelected(memory.Dc(), font_.Get());
  SetBkMode(memory.Dc(), TRANSPARENT);
  SetTextColor(memory.Dc(), RGB(0, 0, 0));
  RECT at{pad, 0, pad + measure.right, height};
  if (!::DrawTextW(memory.Dc(), wide.c_str(), static_cast<int>(wide.size()), &at, flags)) return std::nullopt;
  // Pending GDI drawing must reach the section before its bits are read.
  GdiFlush();
  TInkSpan ink{width, 0};
  for (int y = 0; y < height; ++y) {
    const uint32_t* const row = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 0; x < width; ++x) {
      // Any pixel that is not pure white counts as ink, grey antialiasing included; the top byte
      // is masked off.
      if ((row[x] & kPaper) == kPaper) continue;
      ink.Left = std::min(ink.Left, x), ink.Right = std::max(ink.Right, x + 1);
    }
  }
  if (ink.Left >= ink.Right) return TInkSpan{};
  // Shifted back by pad, so Left may be negative for letters reaching left of the origin.
  return TInkSpan{ink.Left - pad, ink.Right - pad};
}

// The caller's rect is passed on, so flags such as DT_CALCRECT write into it.
int TCanvas::DrawText(RECT& rect, const std::string& text, UINT format) {
  PrepareText();
  std::wstring wide = Utf8ToWide(text);
  return ::DrawTextW(dc_, wide.c_str(), static_cast<int>(wide.size()), &rect, format);
}

// Works on a copy of the rectangle. DT_NOPREFIX draws '&' literally.
void TCanvas::DrawTextEllipsis(const RECT& rect, const std::string& text, TAlignment alignment) {
  UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
  if (alignment == TAlignment::taCenter) format |= DT_CENTER;
  if (alignment == TAlignment::taRightJustify) format |= DT_RIGHT;
  RECT r = rect;
  DrawText(r, text, format);
}

void TCanvas::MoveTo(int x, int y) { MoveToEx(dc_, x, y, nullptr); }

void TCanvas::LineTo(int x, int y) {
  RealizePen();
  ::LineTo(dc_, x, y);
}

void TCanvas::Polygon(const std::vector<POINT>& points) {
  if (points.empty()) return;
  RealizePen();
  RealizeBrush();
  ::Polygon(dc_, points.data(), static_cast<int>(points.size()));
}

void TCanvas::DrawFocusRect(const RECT& rect) {
  // The focus rectangle is drawn with XOR in the text colour pair.
  SetTextColor(dc_, RGB(0, 0, 0));
  // These colours stay set on the DC afterwards; PrepareText sets them again before any text.
  SetBkColor(dc_, RGB(255, 255, 255));
  ::DrawFocusRect(dc_, &rect);
}

// GDI's 16-bit channels take the 8-bit value in their high byte: 0xFF becomes 0xFF00. The top
// colour sits at rect.top, the bottom colour at rect.bottom.
void TCanvas::GradientFillVertical(const RECT& rect, TColor top, TColor bottom) {
  COLORREF a = ColorToRGB(top);
  COLORREF b = ColorToRGB(bottom);
  TRIVERTEX v[2] = {};
  v[0].x = rect.left;
  v[0].y = rect.top;
  v[0].Red = static_cast<COLOR16>(GetRValue(a) << 8);
  v[0].Green = static_cast<COLOR16>(GetGValue(a) << 8);
  v[0].Blue = static_cast<COLOR16>(GetBValue(a) << 8);
  v[1].x = rect.right;
  v[1].y = rect.bottom;
  v[1].Red = static_cast<COLOR16>(GetRValue(b) << 8);
  v[1].Green = static_cast<COLOR16>(GetGValue(b) << 8);
  v[1].Blue = static_cast<COLOR16>(GetBValue(b) << 8);
  GRADIENT_RECT gr{0, 1};
  GradientFill(dc_, v, 2, &gr, 1, GRADIENT_FILL_RECT_V);
}

}  // namespace vk::gui
