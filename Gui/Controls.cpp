/*
 * Builds the control tree: TControl holds bounds, visibility, caption, anchors and inherited font
 * and colour; TGraphicControl has no window and is drawn and hit-tested by its parent; TWinControl
 * owns an HWND. Windows are made lazily, parent first and then children, through CreateParams and
 * CreateProgramWindow. Own classes are reached through StaticWndProc, and system classes are
 * subclassed to reach SubclassProc; both end in the virtual WndProc. A window property ties each
 * HWND to its object, so a parent can hand a child's WM_COMMAND, WM_NOTIFY, colour and draw-item
 * messages back to that child. WM_SIZE reapplies anchors through AlignControls, and painting runs
 * inside a PaintingScope so that errors are reported after it.
 */
#include "Gui/Controls.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "Gui/ExceptionBarrier.h"
#include "Gui/Menus.h"
#include "Gui/WindowClass.h"
#include "Platform/win32/Utf16.h"

namespace vk::gui {

using platform::Utf8ToWide;

namespace {

// The window property that ties one of our windows to its control object.
constexpr wchar_t kControlProperty[] = L"VorkelControl";

// Signed client coordinates of a mouse message.
int MouseX(LPARAM lParam) { return static_cast<short>(LOWORD(lParam)); }
// The short casts keep coordinates left of or above the client area negative.
int MouseY(LPARAM lParam) { return static_cast<short>(HIWORD(lParam)); }

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// One edge pair along one axis under the anchors for that axis.
void AnchorAxis(bool nearEdge, bool farEdge, int start, int size, int parentOld, int parentNew, int& outStart,
                int& outSize) {
  // delta is how much the parent grew along this axis. With only the near edge anchored, start and
  // size stay as they are.
  int delta = parentNew - parentOld;
  outStart = start;
  outSize = size;
  if (nearEdge && farEdge) {
    // Both edges anchored: the size follows the parent and never drops below 0.
    outSize = std::max(0, size + delta);
  } else if (farEdge) {
    // Only the far edge anchored: the control moves by the parent's growth.
    outStart = start + delta;
  } else if (!nearEdge && parentOld > 0) {
    // No edge anchored: the centre keeps its proportion. Start 100 and size 50 in a parent of 400
    // that grows to 800 give centre 250, so start 225. A zero old size leaves the bounds alone,
    // avoiding a division by zero.
    outStart = MulDiv(start + size / 2, parentNew, parentOld) - size / 2;
  }
}

}  // namespace

// ---- TControl ----

TControl::TControl(TWinControl* parent) : parent_(parent), parentFont_(parent != nullptr) {
  // A top-level control inherits neither font nor colour. A child starts inheriting both and joins
  // its parent's list.
  if (!parent_) return;
  parentColor_ = true;
  parent_->controls_.push_back(this);
}

TControl::~TControl() {
  if (!parent_) return;
  auto& list = parent_->controls_;
  // Unhooks from the parent, so a pending click never reaches a destroyed control. The parent's
  // ancestors then learn of the removal through ChildRemoved.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  if (parent_->pressedGraphic_ == this) parent_->pressedGraphic_ = nullptr;
  parent_->ChildRemoved(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // SetBounds also makes the new bounds the anchor origin. Layout uses PlaceAt alone, so anchors
  // keep measuring from the designed position.
  PlaceAt({left, top, left + width, top + height});
  RememberAnchorOrigin();
}

void TControl::PlaceAt(const RECT& bounds) {
  RECT old = BoundsRect();
  // Equal bounds cause no BoundsChanged, no window move and no repaint.
  if (SameRect(old, bounds)) return;
  left_ = bounds.left;
  top_ = bounds.top;
  width_ = bounds.right - bounds.left;
  height_ = bounds.bottom - bounds.top;
  BoundsChanged(old);
}

void TControl::SetAnchors(TAnchors anchors) {
  anchors_ = anchors;
  RememberAnchorOrigin();
}

void TControl::RememberAnchorOrigin() {
  if (!parent_) return;
  anchorBounds_ = BoundsRect();
  // Anchors measure from this pair: the bounds and the parent's client size at the same moment.
  anchorParentSize_ = {parent_->ClientWidth(), parent_->ClientHeight()};
}

RECT TControl::AnchoredBounds(int parentWidth, int parentHeight) const {
  // With no origin recorded, both sizes are 0, and the control keeps its current bounds.
  if (anchorParentSize_.cx <= 0 && anchorParentSize_.cy <= 0) return BoundsRect();
  const RECT& o = anchorBounds_;
  int left, width, top, height;
  AnchorAxis(anchors_ & akLeft, anchors_ & akRight, o.left, o.right - o.left, anchorParentSize_.cx, parentWidth, left,
             width);
  AnchorAxis(anchors_ & akTop, anchors_ & akBottom, o.top, o.bottom - o.top, anchorParentSize_.cy, parentHeight, top,
             height);
  return {left, top, left + width, top + height};
}

void TControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  VisibleChanged();
}

bool TControl::Showing() const {
  // Visible only when this control and every ancestor are visible.
  for (const TControl* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

void TControl::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  EnabledChanged();
}

void TControl::SetCaption(const std::string& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  CaptionChanged();
}

// Follows the parent's font live while parentFont_ is set, so changing the parent changes the
// children.
const TFont& TControl::Font() const { return parentFont_ && parent_ ? parent_->Font() : font_; }

void TControl::SetFont(const TFont& font) {
  // The old font object (and its GDI font) lives until the windows have the new one.
  TFont previous = std::move(font_);
  font_ = font;
  // Giving a font explicitly stops inheritance.
  parentFont_ = false;
  FontChanged();
}

void TControl::SetParentFont(bool parentFont) {
  if (parentFont_ == parentFont) return;
  // When inheritance stops, the parent's current font is copied, so the look does not change.
  if (!parentFont && parent_) font_ = parent_->Font();
  parentFont_ = parentFont;
  FontChanged();
}

TColor TControl::Color() const { return parentColor_ && parent_ ? parent_->Color() : color_; }

void TControl::SetColor(TColor color) {
  color_ = color;
  parentColor_ = false;
  ColorChanged();
}

void TControl::SetParentColor(bool parentColor) {
  if (parentColor_ == parentColor) return;
  parentColor_ = parentColor;
  ColorChanged();
}

// ---- TGraphicControl ----

TGraphicControl::TGraphicControl(TWinControl* parent) : TControl(parent) {}

void TGraphicControl::Invalidate() {
  // A graphic control has no window: its rectangle is invalidated in the parent's window, in the
  // parent's client coordinates.
  if (!Parent() || !Parent()->HandleAllocated()) return;
  RECT r = BoundsRect();
  InvalidateRect(Parent()->Handle(), &r, TRUE);
}

void TGraphicControl::BoundsChanged(const RECT& oldBounds) {
  if (!Parent() || !Parent()->HandleAllocated()) return;
  // Both the old and the new area are repainted, so a moved control leaves no trace.
  InvalidateRect(Parent()->Handle(), &oldBounds, TRUE);
  Invalidate();
}

// ---- TWinControl ----

TWinControl::TWinControl(TWinControl* parent) : TControl(parent) {
  // Window controls also enter the tab list, whose first order is the order of creation.
  if (parent) parent->tabList_.push_back(this);
}

TWinControl::~TWinControl() {
  DestroyHandle();
  // DestroyHandle runs before the children are orphaned. Cleared parent_ pointers keep children
  // destroyed later from touching this object's lists.
  for (TControl* c : controls_) c->parent_ = nullptr;
  if (TWinControl* parent = Parent()) {
    auto& list = parent->tabList_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

HWND TWinControl::Handle() {
  HandleNeeded();
  return handle_;
}

void TWinControl::HandleNeeded() {
  if (!handle_) CreateHandle();
}

// The default is a clipped child window with no parent notifications. Visibility, enabled state
// and tab stop are copied into the style, so a window made later matches the fields.
void TWinControl::CreateParams(TCreateParams& params) {
  params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (visible_) params.Style |= WS_VISIBLE;
  if (!Enabled()) params.Style |= WS_DISABLED;
  if (tabStop_) params.Style |= WS_TABSTOP;
  params.ExStyle = WS_EX_NOPARENTNOTIFY;
  params.X = left_;
  params.Y = top_;
  params.Width = width_;
  params.Height = height_;
}

void TWinControl::CreateHandle() {
  if (TWinControl* parent = Parent()) {
    parent->HandleNeeded();
    // The parent's own CreateHandle ends by making its children's windows, this one among them.
    if (handle_) return;  // the parent made its children's windows
  }
  TCreateParams params;
  CreateParams(params);
  if (TWinControl* parent = Parent()) params.Parent = parent->handle_;
  // Only own classes are registered, with StaticWndProc; system classes keep their own procedure
  // and are subclassed below.
  if (!params.SystemClass) RegisterWindowClass(params.WindowClass, StaticWndProc, params.ClassStyle);
  HMENU id = nullptr;
  // Each child gets the next id of its parent as its control id.
  if (TWinControl* parent = Parent()) id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(parent->nextChildId_++));
  RECT bounds{params.X, params.Y, params.X + params.Width, params.Y + params.Height};
  // this goes in as the create parameter; for own classes, StaticWndProc attaches it at
  // WM_NCCREATE.
  HWND window = CreateProgramWindow(params.ExStyle, params.WindowClass, Utf8ToWide(Caption()), params.Style, bounds,
                                    params.Parent, id, this);
  if (params.SystemClass) {
    Attach(window);
    subclassed_ = true;
    // After this, the system class's messages pass through WndProc, and DefaultHandler hands them
    // on with DefSubclassProc.
    SetWindowSubclass(window, SubclassProc, /*id=*/0, reinterpret_cast<DWORD_PTR>(this));
  }
  // The inherited or own font is set without a redraw, since the window has not been painted yet.
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), FALSE);
  CreateChildHandles();
  HandleCreated();
}

void TWinControl::CreateChildHandles() {
  if (!handle_) return;
  // Walks a copy, as creating windows runs handlers that may add or remove children. HandleNeeded
  // does nothing for a window made earlier in the recursion.
  for (TControl* c : std::vector<TControl*>(controls_)) {
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
      w->HandleNeeded();
      w->CreateChildHandles();
    }
  }
}

void TWinControl::DestroyHandle() {
  // handle_ is cleared in WmNcDestroy, not here.
  if (handle_) DestroyWindow(handle_);
}

void TWinControl::Attach(HWND window) {
  handle_ = window;
  SetPropW(window, kControlProperty, this);
}

TWinControl* TWinControl::FindControl(HWND window) {
  // Another program with this library (a second shop, the setup program)
  // puts the same property on its windows, holding an address that means
  // nothing here: only this process's windows are asked for theirs.
  DWORD owner = 0;
  // Windows of other processes, and null, yield null without reading the property.
  if (!window || !GetWindowThreadProcessId(window, &owner) || owner != GetCurrentProcessId()) return nullptr;
  return static_cast<TWinControl*>(GetPropW(window, kControlProperty));
}

LRESULT TWinControl::Perform(UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(Handle(), message, wParam, lParam);
}

LRESULT CALLBACK TWinControl::StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Guarded<LRESULT>(0, [&]() -> LRESULT {
    if (message == WM_NCCREATE) {
      // From WM_NCCREATE on, messages reach the object. Earlier ones, such as WM_NCCALCSIZE, can
      // arrive before it and go to DefWindowProcW.
      auto* self = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
      self->Attach(window);
    }
    auto* self = reinterpret_cast<TWinControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    return self->WndProc(message, wParam, lParam);
  });
}

LRESULT CALLBACK TWinControl::SubclassProc(HWND /*window*/, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                                           DWORD_PTR self) {
  // The object comes from the reference data given to SetWindowSubclass.
  return Guarded<LRESULT>(0, [&] { return reinterpret_cast<TWinControl*>(self)->WndProc(message, wParam, lParam); });
}

LRESULT TWinControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: return WmCommand(wParam, lParam);
    case WM_NOTIFY: return WmNotify(wParam, lParam);
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return WmCtlColor(message, wParam, lParam);
    case WM_DRAWITEM: return WmDrawItem(wParam, lParam);
    case WM_ERASEBKGND: return WmEraseBkgnd(wParam, lParam);
    case WM_PAINT: return WmPaint(wParam, lParam);
    case WM_PRINTCLIENT: return WmPrintClient(wParam, lParam);
    case WM_SIZE: return WmSize(wParam, lParam);
    case WM_WINDOWPOSCHANGED: return WmWindowPosChanged(wParam, lParam);
    case WM_SETFOCUS: return WmSetFocus(wParam, lParam);
    case WM_CONTEXTMENU: return WmContextMenu(wParam, lParam);
    case WM_NCDESTROY: return WmNcDestroy(wParam, lParam);
    case WM_SETCURSOR: return WmSetCursor(wParam, lParam);
    case WM_LBUTTONDOWN: return WmLButtonDown(wParam, lParam);
    case WM_LBUTTONUP: return WmLButtonUp(wParam, lParam);
  }
  return DefaultHandler(message, wParam, lParam);
}

LRESULT TWinControl::DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam) {
  if (subclassed_) return DefSubclassProc(handle_, message, wParam, lParam);
  return DefWindowProcW(handle_, message, wParam, lParam);
}

LRESULT TWinControl::WmCommand(WPARAM wParam, LPARAM lParam) {
  TWinControl* child = FindControl(reinterpret_cast<HWND>(lParam));
  if (child && child != this) {
    // Notifications come to the parent window; a child's object may answer them itself. An empty
    // result, or a message whose sender is this control, falls through to the default handling.
    if (auto result = child->CommandReflected(HIWORD(wParam))) return *result;
  }
  return DefaultHandler(WM_COMMAND, wParam, lParam);
}

LRESULT TWinControl::WmNotify(WPARAM wParam, LPARAM lParam) {
  // Our controls notify from this thread; the block that another thread or
  // process points at is not ours to read.
  if (InSendMessage()) return DefaultHandler(WM_NOTIFY, wParam, lParam);
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  TWinControl* child = FindControl(header->hwndFrom);
  if (child && child != this) {
    if (auto result = child->NotifyReflected(*header)) return *result;
  }
  return DefaultHandler(WM_NOTIFY, wParam, lParam);
}

LRESULT TWinControl::WmCtlColor(UINT message, WPARAM wParam, LPARAM lParam) {
  TWinControl* child = FindControl(reinterpret_cast<HWND>(lParam));
  if (child && child != this) {
    if (auto result = child->CtlColorReflected(message, reinterpret_cast<HDC>(wParam))) return *result;
  }
  return DefaultHandler(message, wParam, lParam);
}

LRESULT TWinControl::WmDrawItem(WPARAM wParam, LPARAM lParam) {
  auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
  // A menu item has no control window, so no control object is looked up.
  TWinControl* child = item->CtlType == ODT_MENU ? nullptr : FindControl(item->hwndItem);
  if (child && child != this) {
    if (auto result = child->DrawItemReflected(*item)) return *result;
  }
  return DefaultHandler(WM_DRAWITEM, wParam, lParam);
}

LRESULT TWinControl::WmEraseBkgnd(WPARAM wParam, LPARAM lParam) {
  // System classes erase and paint themselves.
  if (subclassed_) return DefaultHandler(WM_ERASEBKGND, wParam, lParam);
  return EraseBackground(reinterpret_cast<HDC>(wParam)) ? 1 : 0;
}

LRESULT TWinControl::WmPaint(WPARAM wParam, LPARAM lParam) {
  if (subclassed_) return DefaultHandler(WM_PAINT, wParam, lParam);
  PaintGuard paint(handle_);
  // Only the update rectangle is passed on, so graphic controls outside it are skipped.
  PaintTo(paint.Dc(), paint.UpdateRect());
  return 0;
}

LRESULT TWinControl::WmPrintClient(WPARAM wParam, LPARAM lParam) {
  if (subclassed_) return DefaultHandler(WM_PRINTCLIENT, wParam, lParam);
  HDC dc = reinterpret_cast<HDC>(wParam);
  RECT client = ClientRect();
  // Erases first only when the caller asks for it with PRF_ERASEBKGND.
  if (lParam & PRF_ERASEBKGND) EraseBackground(dc);
  PaintTo(dc, client);
  return 0;
}

LRESULT TWinControl::WmSize(WPARAM wParam, LPARAM lParam) {
  // A minimized window is not laid out; anchors are reapplied when it is restored.
  if (wParam != SIZE_MINIMIZED) {
    AlignControls();
    Resize();
  }
  return DefaultHandler(WM_SIZE, wParam, lParam);
}

LRESULT TWinControl::WmWindowPosChanged(WPARAM wParam, LPARAM lParam) {
  auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
  // The fields follow the window only when it actually moved or changed size.
  if ((pos->flags & (SWP_NOSIZE | SWP_NOMOVE)) != (SWP_NOSIZE | SWP_NOMOVE)) ReadBoundsFromWindow();
  return DefaultHandler(WM_WINDOWPOSCHANGED, wParam, lParam);
}

LRESULT TWinControl::WmSetFocus(WPARAM wParam, LPARAM lParam) {
  // The parent chain learns which control took focus.
  if (TWinControl* parent = Parent()) parent->ChildFocused(this);
  return DefaultHandler(WM_SETFOCUS, wParam, lParam);
}

LRESULT TWinControl::WmContextMenu(WPARAM wParam, LPARAM lParam) {
  if (!popupMenu_) return DefaultHandler(WM_CONTEXTMENU, wParam, lParam);
  POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  // (-1, -1) means the menu key or Shift+F10, not a click.
  if (at.x == -1 && at.y == -1) {
    // From the keyboard: at the control's top left corner.
    at = {0, 0};
    ClientToScreen(handle_, &at);
  }
  // As a click would: the menu's commands act on the focused control.
  if (tabStop_ && CanFocus() && !Focused()) SetFocus();
  popupMenu_->SetPopupComponent(this);
  popupMenu_->Popup(at.x, at.y);
  return 0;
}

LRESULT TWinControl::WmNcDestroy(WPARAM wParam, LPARAM lParam) {
  HWND window = handle_;
  if (subclassed_) RemoveWindowSubclass(window, SubclassProc, /*id=*/0);
  LRESULT result = DefaultHandler(WM_NCDESTROY, wParam, lParam);
  // Once the property and user data are gone, FindControl and StaticWndProc no longer reach this
  // object. handle_ is cleared so Handle makes a new window.
  RemovePropW(window, kControlProperty);
  if (!subclassed_) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  handle_ = nullptr;
  subclassed_ = false;
  return result;
}

TGraphicControl* TWinControl::GraphicAt(POINT point) const {
  // Searched from the last added, which paints last and so on top, so the topmost hit wins. Hidden
  // and disabled controls are skipped.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    auto* graphic = dynamic_cast<TGraphicControl*>(*it);
    if (!graphic || !graphic->Visible() || !graphic->Enabled()) continue;
    RECT bounds = graphic->BoundsRect();
    if (PtInRect(&bounds, point)) return graphic;
  }
  return nullptr;
}

LRESULT TWinControl::WmSetCursor(WPARAM wParam, LPARAM lParam) {
  // Only when the cursor is over this window's own client area, not a child window or the frame.
  if (reinterpret_cast<HWND>(wParam) == handle_ && LOWORD(lParam) == HTCLIENT) {
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(handle_, &point);
    TGraphicControl* graphic = GraphicAt(point);
    if (graphic && graphic->Cursor()) {
      ::SetCursor(LoadCursorW(/*instance=*/nullptr, graphic->Cursor()));
      return TRUE;
    }
  }
  return DefaultHandler(WM_SETCURSOR, wParam, lParam);
}

LRESULT TWinControl::WmLButtonDown(WPARAM wParam, LPARAM lParam) {
  // Remembers which graphic control the press started on; GraphicAt gives null when there is none.
  pressedGraphic_ = GraphicAt({MouseX(lParam), MouseY(lParam)});
  return DefaultHandler(WM_LBUTTONDOWN, wParam, lParam);
}

LRESULT TWinControl::WmLButtonUp(WPARAM wParam, LPARAM lParam) {
  // Cleared before anything else, so a second release or reentrant call cannot click twice.
  TGraphicControl* pressed = std::exchange(pressedGraphic_, nullptr);
  LRESULT result = DefaultHandler(WM_LBUTTONUP, wParam, lParam);
  // Released over the control it was pressed on, which is still ours.
  if (pressed && pressed == GraphicAt({MouseX(lParam), MouseY(lParam)})) pressed->Click();
  return result;
}

void TWinControl::ReadBoundsFromWindow() {
  // A minimized window's rectangle is not taken into the fields.
  if (IsIconic(handle_)) return;
  RECT r;
  GetWindowRect(handle_, &r);
  if (TWinControl* parent = Parent(); parent && parent->handle_) {
    // Screen coordinates are mapped to the parent's client coordinates, which is how left_ and
    // top_ are kept.
    MapWindowPoints(HWND_DESKTOP, parent->handle_, reinterpret_cast<POINT*>(&r), 2);
  }
  left_ = r.left;
  top_ = r.top;
  width_ = r.right - r.left;
  height_ = r.bottom - r.top;
}

int TWinControl::ClientWidth() const {
  // Before the window exists, the whole size stands in for the client size.
  if (!handle_) return width_;
  RECT r;
  GetClientRect(handle_, &r);
  return r.right;
}

int TWinControl::ClientHeight() const {
  if (!handle_) return height_;
  RECT r;
  GetClientRect(handle_, &r);
  return r.bottom;
}

void TWinControl::AlignControls() {
  int width = ClientWidth();
  int height = ClientHeight();
  struct Move {
    HWND window;
    RECT bounds;
  };
  std::vector<Move> moves;
  for (TControl* c : controls_) {
    // Every child is recomputed from its anchor origin against the current client size, so
    // repeated resizes do not drift.
    RECT r = c->AnchoredBounds(width, height);
    if (SameRect(r, c->BoundsRect())) continue;
    auto* w = dynamic_cast<TWinControl*>(c);
    if (w && w->handle_) {
      // The window moves in the batch below; its fields follow now.
      c->left_ = r.left;
      c->top_ = r.top;
      c->width_ = r.right - r.left;
      c->height_ = r.bottom - r.top;
      moves.push_back({w->handle_, r});
    } else {
      // Graphic controls and children without a window go through PlaceAt, which repaints or just
      // stores the bounds.
      c->PlaceAt(r);
    }
  }
  if (moves.empty()) return;
  constexpr UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  // The batch moves all child windows in one step, cutting the repaints in between.
  HDWP batch = BeginDeferWindowPos(static_cast<int>(moves.size()));
  for (const Move& m : moves) {
    // DeferWindowPos returns null on failure, which ends the batch.
    if (!batch) break;
    batch = DeferWindowPos(batch, m.window, nullptr, m.bounds.left, m.bounds.top, m.bounds.right - m.bounds.left,
                           m.bounds.bottom - m.bounds.top, flags);
  }
  if (batch && EndDeferWindowPos(batch)) return;
  // A failed batch moves nothing: move the windows one by one instead.
  for (const Move& m : moves) {
    SetWindowPos(m.window, nullptr, m.bounds.left, m.bounds.top, m.bounds.right - m.bounds.left,
                 m.bounds.bottom - m.bounds.top, flags);
  }
}

void TWinControl::BoundsChanged(const RECT& /*oldBounds*/) {
  if (!handle_) {
    // Before the window exists the children's anchors measure from the designed size.
    for (TControl* c : controls_) c->RememberAnchorOrigin();
    return;
  }
  // Moving the window sends WM_WINDOWPOSCHANGED, whose reading of the bounds gives back the values
  // just set.
  SetWindowPos(handle_, nullptr, left_, top_, width_, height_, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::VisibleChanged() {
  if (!handle_) return;
  // Children not yet made get their windows before this window shows.
  if (visible_) CreateChildHandles();
  ShowWindow(handle_, visible_ ? SW_SHOW : SW_HIDE);
}

void TWinControl::EnabledChanged() {
  if (handle_) EnableWindow(handle_, Enabled());
}

void TWinControl::CaptionChanged() {
  if (handle_) SetWindowTextW(handle_, Utf8ToWide(Caption()).c_str());
}

void TWinControl::FontChanged() {
  if (handle_) SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), TRUE);
  for (TControl* c : controls_) {
    // Only children that inherit follow, and each passes the change on to its own children.
    if (c->parentFont_) c->FontChanged();
  }
}

void TWinControl::ColorChanged() {
  for (TControl* c : controls_) {
    if (c->parentColor_) c->ColorChanged();
  }
  Invalidate();
}

HBRUSH TWinControl::BackgroundBrush() {
  COLORREF rgb = ColorToRGB(Color());
  // The brush is cached and made again only when the colour's RGB changes, so a colour that
  // inherits from the parent is followed too.
  if (!brush_ || rgb != brushRgb_) {
    brush_.Reset(CreateSolidBrush(rgb));
    brushRgb_ = rgb;
  }
  return brush_.Get();
}

bool TWinControl::EraseBackground(HDC dc) {
  RECT r = ClientRect();
  FillRect(dc, &r, BackgroundBrush());
  // Returning true makes WM_ERASEBKGND report the background as erased.
  return true;
}

void TWinControl::PaintTo(HDC dc, const RECT& area) noexcept {
  // While the scope is open, HandleException defers reports; a message box inside WM_PAINT would
  // repaint under itself.
  PaintingScope painting;
  try {
    TCanvas canvas(dc);
    canvas.Font = Font();
    canvas.Brush.Color = Color();
    // The window paints itself first, and its graphic controls are drawn over it.
    PaintWindow(canvas);
    PaintControls(canvas, area);
  } catch (...) {
    HandOverCurrentException();  // shown after the painting
  }
}

void TWinControl::PaintControls(TCanvas& canvas, const RECT& area) {
  for (TControl* c : controls_) {
    auto* graphic = dynamic_cast<TGraphicControl*>(c);
    if (!graphic || !graphic->Visible()) continue;
    RECT bounds = graphic->BoundsRect();
    RECT overlap;
    // Controls outside the area being painted are skipped.
    if (!IntersectRect(&overlap, &bounds, &area)) continue;
    ClipGuard clip(canvas.Handle(), bounds);
    // Font, colour and a solid brush are set afresh for each control, so nothing carries over from
    // the one before.
    canvas.Font = graphic->Font();
    canvas.Brush.Color = graphic->Color();
    canvas.Brush.Style = TBrushStyle::bsSolid;
    graphic->Paint(canvas);
  }
}

void TWinControl::Invalidate() {
  if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

void TWinControl::Update() {
  if (handle_) UpdateWindow(handle_);
}

void TWinControl::SetTabStop(bool tabStop) {
  tabStop_ = tabStop;
  if (!handle_) return;
  LONG_PTR style = GetWindowLongPtrW(handle_, GWL_STYLE);
  // Only the WS_TABSTOP bit is changed in the existing style.
  style = tabStop ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
  SetWindowLongPtrW(handle_, GWL_STYLE, style);
}

int TWinControl::TabOrder() const {
  TWinControl* parent = Parent();
  if (!parent) return -1;
  auto& list = parent->tabList_;
  // The position in the parent's tab list; -1 without a parent.
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  TWinControl* parent = Parent();
  if (!parent) return;
  auto& list = parent->tabList_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // Out-of-range orders are clamped: -5 puts the control first, and 99 puts it last.
  order = std::clamp(order, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + order, this);
}

bool TWinControl::CanFocus() const {
  // Focus needs this control and every ancestor visible and enabled.
  for (const TControl* c = this; c; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return true;
}

bool TWinControl::Focused() const { return handle_ && GetFocus() == handle_; }

void TWinControl::SetFocus() {
  // A parent that takes the request returns true, and this control then does not take focus
  // itself.
  if (TWinControl* parent = Parent(); parent && parent->ChildFocusRequested(this)) return;
  ::SetFocus(Handle());
}

void TWinControl::ChildFocused(TWinControl* control) {
  if (TWinControl* parent = Parent()) parent->ChildFocused(control);
}

bool TWinControl::ChildFocusRequested(TWinControl* control) {
  TWinControl* parent = Parent();
  return parent && parent->ChildFocusRequested(control);
}

void TWinControl::ChildRemoved(TControl* control) {
  if (TWinControl* parent = Parent()) parent->ChildRemoved(control);
}

void TWinControl::CollectTabStops(std::vector<TWinControl*>& out) const {
  for (TWinControl* c : tabList_) {
    if (!c->CanFocus()) continue;
    // Depth first in tab order. A container's children are collected even when the container is no
    // tab stop, but an unfocusable container hides its whole subtree.
    if (c->tabStop_) out.push_back(c);
    c->CollectTabStops(out);
  }
}

bool TWinControl::BroadcastDialogKey(WORD key, TWinControl* focused) {
  // Walks a copy, since handlers may change the list. Each control is asked before its children,
  // and the first that handles the key ends the walk.
  for (TWinControl* c : std::vector<TWinControl*>(tabList_)) {
    if (c->HandleDialogKey(key, focused) || c->BroadcastDialogKey(key, focused)) return true;
  }
  return false;
}

void TWinControl::BroadcastFocusMoved(TWinControl* focused) {
  for (TWinControl* c : tabList_) {
    c->FocusMovedTo(focused);
    // Every window descendant is told, in tab order and depth first.
    c->BroadcastFocusMoved(focused);
  }
}

}  // namespace vk::gui
