#include "Gui/StdCtrls.h"

#include <optional>
#include <vector>

#include "Gui/Forms.h"

namespace vk::gui {

namespace {

// The caption's lines as DrawText breaks them: at CR LF, CR or LF; a break
// at the very end starts no line.
std::vector<std::string> CaptionLines(const std::string& caption) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '\r' && caption[i] != '\n') {
      lines.back() += caption[i];
      continue;
    }
    if (caption[i] == '\r' && i + 1 < caption.size() && caption[i + 1] == '\n') ++i;
    if (i + 1 < caption.size()) lines.emplace_back();
  }
  return lines;
}

}  // namespace

// ---- TLabel ----

TLabel::TLabel(TWinControl* parent) : TGraphicControl(parent) { SetBounds(0, 0, 65, 13); }

void TLabel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetLayout(TTextLayout layout) {
  layout_ = layout;
  Invalidate();
}

void TLabel::SetWordWrap(bool wordWrap) {
  wordWrap_ = wordWrap;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Invalidate();
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustBounds();
}

void TLabel::SetShowAccelChar(bool show) {
  showAccelChar_ = show;
  AdjustBounds();
  Invalidate();
}

void TLabel::CaptionChanged() {
  AdjustBounds();
  Invalidate();
}

void TLabel::FontChanged() {
  AdjustBounds();
  Invalidate();
}

UINT TLabel::DrawFlags() const {
  UINT flags = DT_EXPANDTABS;
  if (wordWrap_) flags |= DT_WORDBREAK;
  if (!showAccelChar_) flags |= DT_NOPREFIX;
  if (alignment_ == TAlignment::taCenter) flags |= DT_CENTER;
  if (alignment_ == TAlignment::taRightJustify) flags |= DT_RIGHT;
  return flags;
}

void TLabel::AdjustBounds() {
  if (!autoSize_) return;
  // An empty text still takes one line's height.
  std::string text = Caption().empty() ? " " : Caption();
  WindowDc screen(nullptr);
  TCanvas canvas(screen.Dc());
  canvas.Font = Font();
  RECT r{0, 0, wordWrap_ ? Width() : 0, 0};
  canvas.DrawText(r, text, DrawFlags() | DT_CALCRECT);
  int width = wordWrap_ ? Width() : r.right;
  int left = Left();
  if (alignment_ == TAlignment::taRightJustify && !wordWrap_) left += Width() - width;
  SetBounds(left, Top(), width, r.bottom);
}

void TLabel::Paint(TCanvas& canvas) {
  RECT r = BoundsRect();
  if (!transparent_) canvas.FillRect(r);
  canvas.Brush.Style = TBrushStyle::bsClear;
  if (!Enabled()) canvas.Font.SetColor(clGrayText);
  // Left-aligned lines start where DrawText starts them; word breaks are
  // DrawText's to lay out.
  if (alignment_ == TAlignment::taLeftJustify || wordWrap_) {
    const UINT flags = DrawFlags();
    if (layout_ != TTextLayout::tlTop) {
      RECT calc = r;
      canvas.DrawText(calc, Caption(), flags | DT_CALCRECT);
      int spare = Height() - (calc.bottom - calc.top);
      r.top += layout_ == TTextLayout::tlCenter ? spare / 2 : spare;
    }
    canvas.DrawText(r, Caption(), flags);
    return;
  }
  const std::vector<std::string> lines = CaptionLines(Caption());
  const int lineHeight = canvas.TextHeight(" ");
  RECT line{r.left, r.top, r.right, r.top + lineHeight};
  const int spare = Height() - lineHeight * static_cast<int>(lines.size());
  if (layout_ != TTextLayout::tlTop) OffsetRect(&line, 0, layout_ == TTextLayout::tlCenter ? spare / 2 : spare);
  for (const std::string& text : lines) {
    PaintLine(canvas, line, text);
    OffsetRect(&line, 0, lineHeight);
  }
}

// A right-aligned or centred line is placed by its ink as the screen shows
// it, drawn off the screen first: DrawText places it by the measure, and
// where Wine draws the letters narrower or wider than measured, lines of
// different lengths would end off their edge by different amounts, out of
// line with the lines above and below. Right-aligned, the ink ends a pixel
// inside the edge, where a last letter's own spacing would leave it, and the
// tail of a letter that reaches past its advance stays whole.
void TLabel::PaintLine(TCanvas& canvas, const RECT& box, const std::string& line) {
  const UINT flags = DT_SINGLELINE | DT_EXPANDTABS | (showAccelChar_ ? 0 : DT_NOPREFIX);
  const std::optional<TCanvas::TInkSpan> ink = canvas.InkSpan(line, flags);
  if (!ink) {  // placed by the measure, as DrawText places it
    RECT at = box;
    canvas.DrawText(at, line, flags | DrawFlags());
    return;
  }
  const int inkWidth = ink->Right - ink->Left;
  if (inkWidth <= 0) return;
  int left = box.left + (Width() - inkWidth) / 2 - ink->Left;
  // Ink as wide as the label or wider ends on the edge itself, keeping as
  // much of its start as there is room for.
  if (alignment_ == TAlignment::taRightJustify) left = box.right - (inkWidth < Width() ? 1 : 0) - ink->Right;
  RECT at{left, box.top, box.right, box.bottom};
  canvas.DrawText(at, line, flags | DT_NOCLIP);
}

// ---- TButton ----

TButton::TButton(TWinControl* parent) : TWinControl(parent) {
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
}

void TButton::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.WindowClass = L"BUTTON";
  params.SystemClass = true;
  params.Style |= default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::SetDefault(bool isDefault) {
  default_ = isDefault;
  TForm* form = GetParentForm(this);
  FocusMovedTo(form ? form->ActiveControl() : nullptr);
}

void TButton::Click() {
  if (modalResult_ != 0) {
    if (TForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
  }
  if (OnClick) OnClick();
}

std::optional<LRESULT> TButton::CommandReflected(WORD notifyCode) {
  if (notifyCode != BN_CLICKED) return std::nullopt;
  Click();
  return 0;
}

std::optional<LRESULT> TButton::CtlColorReflected(UINT /*message*/, HDC /*dc*/) {
  // The corners around a themed button show the parent's colour.
  if (!Parent()) return std::nullopt;
  return reinterpret_cast<LRESULT>(Parent()->BackgroundBrush());
}

bool TButton::PressedByEnter(TWinControl* focused) const {
  if (auto* button = dynamic_cast<TButton*>(focused)) return button == this;
  return default_;
}

bool TButton::HandleDialogKey(WORD key, TWinControl* focused) {
  if (!CanFocus()) return false;
  if ((key == VK_RETURN && PressedByEnter(focused)) || (key == VK_ESCAPE && cancel_)) {
    Click();
    return true;
  }
  return false;
}

void TButton::FocusMovedTo(TWinControl* focused) {
  if (!HandleAllocated()) return;
  WPARAM style = PressedByEnter(focused) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  SendMessageW(handle_, BM_SETSTYLE, style, TRUE);
}

}  // namespace vk::gui
