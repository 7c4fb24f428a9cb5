/*
 * Exercises forms as real windows. It covers focus tracking inside nested containers, the window
 * class and owner each form gets, and WM_NOTIFY from another thread not being reflected to a
 * control. It also covers client size surviving window creation, the inherited font, size
 * constraints, placement by position, the order of form events, closing through WM_CLOSE, and
 * handle creation for controls added late. TestPanel gives the nested containers a window class of
 * their own, and most checks read state back through the Win32 API rather than through the form.
 */
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "Gui/Edits.h"
#include "Gui/StdCtrls.h"
#include "GuiTestSupport.h"

namespace vk::gui::test {
namespace {

using FormTest = GuiTest;

// A plain container between the form and its controls.
class TestPanel : public TWinControl {
 public:
  using TWinControl::TWinControl;

 protected:
  // The base fills in the defaults first and only the class name is replaced afterwards, so the
  // panel keeps the base styles under its own window class.
  void CreateParams(TCreateParams& params) override {
    TWinControl::CreateParams(params);
    params.WindowClass = L"TTestPanel";
  }
};

TEST_F(FormTest, FocusInsideNestedContainersIsTrackedByTheForm) {
  auto form = MakeForm<TestForm>();
  TestPanel outer(form.get());
  outer.SetBounds(0, 0, 200, 120);
  TestPanel inner(&outer);
  inner.SetBounds(10, 10, 180, 100);
  TEdit first(&inner);
  auto second = std::make_unique<TEdit>(&inner);
  second->SetTop(40);
  form->Show();
  // The foreground request is repeated while pumping because Windows may refuse it on the first
  // call, and the focus checks below need an active form.
  ASSERT_TRUE(PumpUntil([&] {
    SetForegroundWindow(form->Handle());
    return form->Active();
  }));

  ::SetFocus(first.Handle());
  // Focus set with the raw API rather than through the control is still picked up by the form.
  EXPECT_EQ(form->ActiveControl(), &first);
  second->SetFocus();
  EXPECT_EQ(form->ActiveControl(), second.get());
  EXPECT_EQ(GetFocus(), second->Handle());

  // A form that is not active only remembers where the focus goes; a control
  // that goes away is forgotten.
  form->Hide();
  first.SetFocus();
  EXPECT_EQ(form->ActiveControl(), &first);
  second->SetFocus();
  second.reset();
  // Destroying the control that held the remembered focus clears ActiveControl.
  EXPECT_EQ(form->ActiveControl(), nullptr);
}

TEST_F(FormTest, WindowClassIsTheFormClassNameAndOwnerIsTheApplicationWindow) {
  for (const char* name : {"TMainFormStore", "TFormPass", "TFormMessageBox"}) {
    SCOPED_TRACE(name);
    auto form = MakeForm<TestForm>(name);
    HWND window = form->Handle();
    EXPECT_EQ(ClassNameOf(window), platform::Utf8ToWide(name));
    EXPECT_EQ(GetWindow(window, GW_OWNER), Application.Handle());
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD, 0);
    EXPECT_EQ(TWinControl::FindControl(window), form.get());
  }
}

// A notification reaches a control only from this thread, where our
// controls send theirs: what another thread or process points at is never
// read.
TEST_F(FormTest, NotificationFromAnotherThreadIsNotHandedToTheControl) {
  struct NotifiedPanel : TestPanel {
    using TestPanel::TestPanel;
    // The comma operator counts the call and then returns the notification code, so a reflected
    // WM_NOTIFY with code 7 answers 7.
    std::optional<LRESULT> NotifyReflected(NMHDR& header) override { return ++notified, header.code; }
    int notified = 0;
  };
  auto form = MakeForm<TestForm>();
  NotifiedPanel panel(form.get());
  // hwndFrom is the panel, idFrom 1 and code 7. The same structure is sent once from another
  // thread and once from this one.
  NMHDR header{panel.Handle(), 1, 7};
  std::atomic<bool> answered = false;
  std::thread sender([&] {
    DWORD_PTR result = 0;
    answered = SendMessageTimeoutW(form->Handle(), WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&header), SMTO_NORMAL, 5000,
                                   &result) != 0;
  });
  // A message sent from another thread is delivered only while this thread pumps, so the wait
  // pumps until the sender's call returns; the sender gives up after 5000 ms.
  EXPECT_TRUE(PumpUntil([&] { return answered.load(); }));
  sender.join();
  // The cross-thread send was answered but never reached NotifyReflected; only the same-thread
  // send that follows does.
  EXPECT_EQ(panel.notified, 0);
  EXPECT_EQ(SendMessageW(form->Handle(), WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&header)), 7);
  EXPECT_EQ(panel.notified, 1);
}

TEST_F(FormTest, ClientSizeIsKeptWhenTheWindowIsMade) {
  struct Case {
    TFormBorderStyle style;
    int width, height;
  } cases[] = {
      {TFormBorderStyle::bsDialog, 364, 142},
      {TFormBorderStyle::bsSizeable, 780, 480},
      {TFormBorderStyle::bsSingle, 260, 110},
      {TFormBorderStyle::bsNone, 100, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    auto form = MakeForm<TestForm>();
    form->SetBorderStyle(c.style);
    form->SetClientSize(c.width, c.height);
    RECT client;
    GetClientRect(form->Handle(), &client);
    // GetClientRect always starts at 0,0, so right and bottom are the client width and height.
    EXPECT_EQ(client.right, c.width);
    EXPECT_EQ(client.bottom, c.height);
    EXPECT_EQ(form->ClientWidth(), c.width);
    // And after the window exists, a new client size is a new window size.
    form->SetClientSize(c.width + 10, c.height + 20);
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(client.right, c.width + 10);
    EXPECT_EQ(client.bottom, c.height + 20);
  }
}

TEST_F(FormTest, ControlsTakeTheFormFontTahomaHeightMinus11) {
  auto form = MakeForm<TestForm>();
  TButton button(form.get());
  TButton bold(form.get());
  bold.SetFont(TFont("Tahoma", -16, fsBold));
  form->HandleNeeded();

  struct Case {
    TButton* button;
    LONG height;
    LONG weight;
  } cases[] = {{&button, -11, FW_NORMAL}, {&bold, -16, FW_BOLD}};
  for (const Case& c : cases) {
    // The font is read back from each button's own window: the form's font for the plain button,
    // and its own font for the bold one.
    auto font = reinterpret_cast<HFONT>(SendMessageW(c.button->Handle(), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW lf{};
    GetObjectW(font, sizeof(lf), &lf);
    EXPECT_STREQ(lf.lfFaceName, L"Tahoma");
    // A negative lfHeight is a character height in pixels, so -11 means 11-pixel characters.
    EXPECT_EQ(lf.lfHeight, c.height);
    EXPECT_EQ(lf.lfWeight, c.weight);
  }
}

TEST_F(FormTest, MinimumAndMaximumSizeAreAnsweredToGetMinMaxInfo) {
  auto form = MakeForm<TestForm>();
  form->Constraints.MinWidth = 780;
  form->Constraints.MinHeight = 514;
  form->Constraints.MaxWidth = 900;
  MINMAXINFO info{};
  // MaxHeight is never set, so the 5000 already in the structure is expected back unchanged.
  info.ptMaxTrackSize = {5000, 5000};
  SendMessageW(form->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 780);
  EXPECT_EQ(info.ptMinTrackSize.y, 514);
  EXPECT_EQ(info.ptMaxTrackSize.x, 900);
  EXPECT_EQ(info.ptMaxTrackSize.y, 5000);
}

TEST_F(FormTest, PositionCentresOnScreenOrOnTheMainForm) {
  auto main = MakeForm<TestForm>("TMainFormStore");
  main->SetBounds(40, 60, 500, 400);
  main->HandleNeeded();
  Application.SetMainForm(main.get());
  POINT screenCentre{GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
  // The main form at 40,60 sized 500x400 is centred at 40+250, 60+200 = 290,260. poDesigned keeps
  // the dialog's own bounds, 7,9 sized 200x100, centred at 107,59.
  struct Case {
    TPosition position;
    POINT centre;
  } cases[] = {
      {TPosition::poScreenCenter, screenCentre},
      {TPosition::poMainFormCenter, {290, 260}},
      {TPosition::poDesigned, {7 + 100, 9 + 50}},
  };
  for (const Case& c : cases) {
    auto dialog = MakeForm<TestForm>();
    dialog->SetBounds(7, 9, 200, 100);
    dialog->SetPosition(c.position);
    dialog->Show();
    RECT r;
    GetWindowRect(dialog->Handle(), &r);
    // Halving integer sums can be off by one, hence the tolerance.
    EXPECT_NEAR((r.left + r.right) / 2, c.centre.x, 1);
    EXPECT_NEAR((r.top + r.bottom) / 2, c.centre.y, 1);
    // Left() must follow where the window was actually placed, not the designed 7.
    EXPECT_EQ(dialog->Left(), r.left);
  }
  Application.SetMainForm(nullptr);
}

TEST_F(FormTest, EventsFireAroundCreationShowingResizeAndHiding) {
  std::vector<std::string> events;
  auto form = MakeForm<TestForm>();
  form->OnCreate = [&] { events.push_back("create"); };
  // The expected "show" and "hide" mean that OnShow runs before the window is visible and OnHide
  // runs after it is hidden.
  form->OnShow = [&] { events.push_back(IsWindowVisible(form->Handle()) ? "show:visible" : "show"); };
  form->OnHide = [&] { events.push_back(IsWindowVisible(form->Handle()) ? "hide:visible" : "hide"); };
  // Windows may report one change of size more than once.
  form->OnResize = [&] {
    if (events.empty() || events.back() != "resize") events.push_back("resize");
  };
  form->OnDestroy = [&] { events.push_back("destroy"); };
  form->HandleNeeded();
  events.clear();  // the first size of the window may or may not be reported

  form->Show();
  form->SetClientSize(300, 200);
  form->Hide();
  form.reset();
  EXPECT_EQ(events, (std::vector<std::string>{"show", "resize", "hide", "destroy"}));
}

TEST_F(FormTest, OnCreateFiresOnceWhenTheWindowIsMade) {
  int created = 0;
  auto form = MakeForm<TestForm>();
  form->OnCreate = [&] { ++created; };
  EXPECT_EQ(created, 0);
  form->HandleNeeded();
  // The second call finds the window already made and does not fire OnCreate again.
  form->HandleNeeded();
  EXPECT_EQ(created, 1);
}

TEST_F(FormTest, CloseBoxAsksOnCloseQueryAndOnCloseThenHides) {
  struct Case {
    bool canClose;
    TCloseAction action;
    bool visibleAfter;
  } cases[] = {
      {false, TCloseAction::caHide, true},
      {true, TCloseAction::caNone, true},
      {true, TCloseAction::caHide, false},
  };
  for (const Case& c : cases) {
    auto form = MakeForm<TestForm>();
    int closes = 0;
    form->OnCloseQuery = [&](bool& canClose) { canClose = c.canClose; };
    // OnClose is reached only when OnCloseQuery allowed closing, starts with caHide as its action,
    // and the case's action then decides whether the form hides.
    form->OnClose = [&](TCloseAction& action) {
      ++closes;
      EXPECT_EQ(action, TCloseAction::caHide);
      action = c.action;
    };
    form->Show();
    SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(closes, c.canClose ? 1 : 0);
    EXPECT_EQ(form->Visible(), c.visibleAfter);
    EXPECT_EQ(IsWindowVisible(form->Handle()) != 0, c.visibleAfter);
    // In none of the cases does WM_CLOSE destroy the window.
    EXPECT_TRUE(IsWindow(form->Handle()));
  }
}

TEST_F(FormTest, ControlAddedAfterTheWindowGetsItsWindowWhenShown) {
  auto form = MakeForm<TestForm>();
  form->HandleNeeded();
  TButton late(form.get());
  // A control made after the form's window exists gets no window of its own until the form is
  // shown.
  EXPECT_FALSE(late.HandleAllocated());
  form->Show();
  ASSERT_TRUE(late.HandleAllocated());
  EXPECT_EQ(GetParent(late.Handle()), form->Handle());
}

}  // namespace
}  // namespace vk::gui::test
