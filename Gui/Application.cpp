/*
 * Runs the program's message loop around one hidden application window, made on first use, whose
 * WndProc handles timers, deferred exception reports and form release. Each message is offered to
 * OnMessage, then to the form's shortcut keys and dialog keys, and only then translated and
 * dispatched. Forms live in forms_; ReleaseForm queues a form in released_ and posts kReleaseForm,
 * so it is freed from the loop after the current handler returns. Exceptions reach
 * HandleException, which reports them at once, or, while a PaintingScope is open, stores them in
 * deferred_ and posts kShowDeferredExceptions.
 */
#include "Gui/Application.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "Gui/ExceptionBarrier.h"
#include "Gui/ExtCtrls.h"
#include "Gui/WindowClass.h"
#include "Platform/win32/Utf16.h"

namespace vk::gui {

using platform::Utf8ToWide;

// The one instance, reached as a global by PaintingScope and HandOverCurrentException.
TApplication Application;

namespace {

constexpr wchar_t kWindowClass[] = L"TApplication";
// Private messages of the application window.
constexpr UINT kShowDeferredExceptions = WM_APP + 1;
constexpr UINT kReleaseForm = WM_APP + 2;

}  // namespace

// Meant to be called from a catch block, as Run and PaintTo do, with the exception still current.
// noexcept holds because any failure inside the handler is swallowed here.
void HandOverCurrentException() noexcept {
  try {
    Application.HandleException(std::current_exception());
  } catch (...) {
    // The handler itself failed; there is nobody left to tell.
  }
}

TApplication::TApplication() = default;

TApplication::~TApplication() {
  while (!forms_.empty()) {
    // Frees forms from last to first. Each is taken out of forms_ before it is destroyed, so while
    // its destructor runs, FindForm and FreeForm no longer see it.
    FormPtr<TForm> last = std::move(forms_.back());
    forms_.pop_back();
  }
  // The window goes after the forms it owns; WM_NCDESTROY then clears handle_.
  if (handle_) DestroyWindow(handle_);
}

HINSTANCE TApplication::Instance() const { return ProgramInstance(); }

void TApplication::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  INITCOMMONCONTROLSEX icc{};
  icc.dwSize = sizeof(icc);
  icc.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
  InitCommonControlsEx(&icc);
}

HWND TApplication::Handle() {
  if (handle_) return handle_;
  Initialize();
  RegisterWindowClass(kWindowClass, StaticWndProc);
  // Zero-sized and never shown: it exists to own the forms and to be found.
  int x = GetSystemMetrics(SM_CXSCREEN) / 2;
  int y = GetSystemMetrics(SM_CYSCREEN) / 2;
  // The rectangle {x, y, x, y} puts an empty window at the screen's centre with the title as
  // caption. this travels as the create parameter, which StaticWndProc stores at WM_NCCREATE.
  handle_ = CreateProgramWindow(/*exStyle=*/0, kWindowClass, Utf8ToWide(title_),
                                WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, {x, y, x, y},
                                /*parent=*/nullptr, /*menu=*/nullptr, this);
  return handle_;
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  // Without a window yet, title_ becomes the caption when Handle creates it.
  if (handle_) SetWindowTextW(handle_, Utf8ToWide(title).c_str());
}

void TApplication::SetHint(const std::string& hint) {
  // OnHint runs only on a real change, so setting the same hint twice calls it once.
  if (hint_ == hint) return;
  hint_ = hint;
  if (OnHint) OnHint();
}

LRESULT CALLBACK TApplication::StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Guarded<LRESULT>(0, [&]() -> LRESULT {
    if (message == WM_NCCREATE) {
      auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
      // Stores the object before the rest of creation runs. Messages sent earlier find no pointer
      // and go to DefWindowProcW below.
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TApplication*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    return self->WndProc(window, message, wParam, lParam);
  });
}

LRESULT TApplication::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER: TimerFired(wParam); return 0;
    case kShowDeferredExceptions: ShowDeferredExceptions(); return 0;
    case kReleaseForm: FreeReleasedForms(); return 0;
    // Closing the application window from outside closes the main form instead. Returning 0 keeps
    // DefWindowProcW from destroying the window.
    case WM_CLOSE:
      if (mainForm_) mainForm_->Close();
      return 0;
    // With handle_ cleared, a later Handle call makes a new window, and the destructor does not
    // destroy it again. The message still goes on to DefWindowProcW.
    case WM_NCDESTROY: handle_ = nullptr; break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void TApplication::FreeForm(TForm* form) {
  auto it = std::find_if(forms_.begin(), forms_.end(), [form](const FormPtr<TForm>& f) { return f.get() == form; });
  // A pointer not made by CreateForm, or already freed, is ignored.
  if (it == forms_.end()) return;
  // The form is destroyed when owned leaves scope, after erase has taken it out of forms_.
  FormPtr<TForm> owned = std::move(*it);
  forms_.erase(it);
}

void TApplication::ReleaseForm(TForm* form) {
  if (form->HandleAllocated()) form->Hide();
  // The forms to free are kept here, not in the message: any program can
  // post a message to the application window.
  released_.push_back(form);
  // Several releases before the loop runs post several messages. The first empties released_, and
  // the rest find nothing to do.
  PostMessageW(Handle(), kReleaseForm, 0, 0);
}

void TApplication::FreeReleasedForms() {
  // released_ is emptied before any form is freed. Erasures from FormDestroyed and new releases
  // during destruction therefore touch the fresh list, not the one being walked.
  for (TForm* form : std::exchange(released_, {})) FreeForm(form);
}

void TApplication::FormDestroyed(TForm* form) {
  if (mainForm_ == form) mainForm_ = nullptr;
  // A form destroyed by other means leaves no pointer behind for FreeReleasedForms to free.
  std::erase(released_, form);
}

void TApplication::Run() {
  if (!mainForm_ || terminated_) return;
  if (ShowMainForm) mainForm_->Show();
  // terminated_ is set only when WM_QUIT is pulled from the queue. An exception from one message
  // is reported, and the loop goes on.
  while (!terminated_) {
    try {
      HandleMessage();
    } catch (...) {
      HandOverCurrentException();
    }
  }
}

// WM_QUIT is handled after the messages already queued, so Terminated stays false until
// ProcessMessage reaches it.
void TApplication::Terminate() { PostQuitMessage(0); }

void TApplication::HandleMessage() {
  MSG message;
  // Blocks until new input arrives when the queue was empty, so the loop in Run does not spin.
  if (!ProcessMessage(message)) WaitMessage();
}

void TApplication::ProcessMessages() {
  MSG message;
  while (ProcessMessage(message)) {
  }
}

bool TApplication::ProcessMessage(MSG& message) {
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return false;
  // WM_QUIT is never dispatched; it only ends the loops.
  if (message.message == WM_QUIT) {
    terminated_ = true;
    return true;
  }
  bool handled = false;
  if (OnMessage) OnMessage(message, handled);
  // Order matters: the OnMessage hook first, then the form's shortcuts, then dialog keys. Any of
  // them that takes the message keeps it from TranslateMessage and the window.
  if (handled || IsShortCutKey(message) || IsDialogKey(message)) return true;
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return true;
}

bool TApplication::IsDialogKey(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  WPARAM key = message.wParam;
  if (key != VK_TAB && key != VK_RETURN && key != VK_ESCAPE) return false;
  // The top-level window of the control with focus decides the form. Windows of other processes
  // yield null.
  TForm* form = dynamic_cast<TForm*>(TWinControl::FindControl(GetAncestor(message.hwnd, GA_ROOT)));
  if (!form) return false;
  // A control that takes the key itself (a multi-line edit, a grid) gets it.
  LRESULT code = SendMessageW(message.hwnd, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&message));
  if (code & DLGC_WANTALLKEYS) return false;
  if (key == VK_TAB && (code & DLGC_WANTTAB)) return false;
  return form->DialogKey(message);
}

// A key as a command of the form it was typed in, before the focused control
// sees it. While a modal window is open no form's commands run: its own keys
// go to it.
bool TApplication::IsShortCutKey(const MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  // With a modal form open, keys are not taken as commands of any form.
  if (modalLevel_ > 0) return false;
  auto* form = dynamic_cast<TForm*>(TWinControl::FindControl(GetAncestor(message.hwnd, GA_ROOT)));
  if (!form) return false;
  TShortCut modifiers = 0;
  // A negative GetKeyState means the key was down when this message was queued.
  if (GetKeyState(VK_SHIFT) < 0) modifiers |= scShift;
  if (GetKeyState(VK_CONTROL) < 0) modifiers |= scCtrl;
  if (GetKeyState(VK_MENU) < 0) modifiers |= scAlt;
  return form->IsShortCut(ShortCut(static_cast<std::uint16_t>(message.wParam), modifiers));
}

void TApplication::Restore() {
  if (mainForm_ && mainForm_->HandleAllocated() && IsIconic(mainForm_->Handle())) {
    ShowWindow(mainForm_->Handle(), SW_RESTORE);
  }
  if (handle_ && IsIconic(handle_)) ShowWindow(handle_, SW_RESTORE);
}

bool TApplication::Active() const {
  HWND active = GetActiveWindow();
  // True only when an active window exists and belongs to the calling thread.
  return active && GetWindowThreadProcessId(active, nullptr) == GetCurrentThreadId();
}

void TApplication::Minimize() {
  if (mainForm_ && mainForm_->HandleAllocated()) ShowWindow(mainForm_->Handle(), SW_MINIMIZE);
}

// Counts nesting, so a paint inside another paint keeps exceptions deferred until both have ended.
PaintingScope::PaintingScope() noexcept { ++Application.paintDepth_; }

PaintingScope::~PaintingScope() { --Application.paintDepth_; }

void TApplication::HandleException(std::exception_ptr error) {
  if (paintDepth_ > 0) {
    // A modal box inside WM_PAINT would leave the window unpainted and paint
    // again under the box: report it from the loop instead.
    deferred_.push_back(error);
    // Only the first deferred error posts a message. Three failures in one paint give one message
    // and then three reports.
    if (deferred_.size() == 1) PostMessageW(Handle(), kShowDeferredExceptions, 0, 0);
    return;
  }
  Report(error);
}

void TApplication::ShowDeferredExceptions() {
  std::vector<std::exception_ptr> pending;
  // Swapping first means a failure during a report lands in an empty deferred_ and posts a message
  // of its own.
  pending.swap(deferred_);
  for (auto& error : pending) Report(error);
}

void TApplication::Report(std::exception_ptr error) {
  try {
    // Rethrowing recovers the type. Exceptions not derived from std::exception are reported as an
    // Exception reading "Unknown exception".
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    if (OnException) {
      OnException(e);
    } else {
      ShowException(e);
    }
  } catch (...) {
    Exception unknown("Unknown exception");
    if (OnException) {
      OnException(unknown);
    } else {
      ShowException(unknown);
    }
  }
}

void TApplication::ShowException(const std::exception& error) {
  // Falls back to the hidden application window when the thread has no active window.
  HWND owner = GetActiveWindow();
  MessageBoxW(owner ? owner : handle_, Utf8ToWide(error.what()).c_str(), Utf8ToWide(title_).c_str(),
              MB_OK | MB_ICONSTOP);
}

UINT_PTR TApplication::AddTimer(TTimer* timer) {
  // Ids start at 1 and are never reused, so a stale id never reaches a new timer.
  UINT_PTR id = nextTimerId_++;
  timers_[id] = timer;
  return id;
}

void TApplication::RemoveTimer(UINT_PTR id) {
  if (handle_) KillTimer(handle_, id);
  // KillTimer is called only when the window exists; the entry is dropped in every case.
  timers_.erase(id);
}

void TApplication::TimerFired(UINT_PTR id) {
  auto it = timers_.find(id);
  // A WM_TIMER for a removed id, perhaps already queued, finds no entry and does nothing.
  if (it != timers_.end()) it->second->Timer();
}

}  // namespace vk::gui
