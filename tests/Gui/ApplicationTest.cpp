/*
 * Checks the application object against real windows: its hidden top-level window and caption, the
 * OnMessage hook that can keep posted messages from being dispatched, the reporting of exceptions
 * thrown inside window procedures into the fixture's errors list while the loop goes on, and the
 * bookkeeping of forms made by CreateForm. That bookkeeping covers which form is the main form and
 * when a released form is actually freed. Each test posts or sends messages, pumps with
 * ProcessMessages, and then inspects state, so the order of posting and pumping matters.
 */
#include "GuiTestSupport.h"

namespace vk::gui::test {
namespace {

using ApplicationTest = GuiTest;

TEST_F(ApplicationTest, WindowIsHiddenTopLevelOfClassTApplicationCaptionedWithTitle) {
  Application.SetTitle("Vorkel - C:\\Склад");
  HWND window = Application.Handle();
  EXPECT_EQ(ClassNameOf(window), L"TApplication");
  // The non-ASCII part of the title is spelled as wide-character escapes, so the comparison does
  // not depend on how this source file is encoded.
  EXPECT_EQ(TextOf(window), L"Vorkel - C:\\\x0421\x043a\x043b\x0430\x0434");
  EXPECT_FALSE(IsWindowVisible(window));
  // No owner and the desktop as parent together make it a top-level window.
  EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
  EXPECT_EQ(GetAncestor(window, GA_PARENT), GetDesktopWindow());

  Application.SetTitle("Vorkel - D:\\Shop");
  EXPECT_EQ(TextOf(window), L"Vorkel - D:\\Shop");
  // Another program finds it by class and caption.
  EXPECT_EQ(FindWindowW(L"TApplication", L"Vorkel - D:\\Shop"), window);
}

TEST_F(ApplicationTest, HookSeesEveryPostedMessageAndKeepsHandledOnesFromTheWindow) {
  auto form = MakeForm<TestForm>();
  std::vector<WPARAM> hooked, received;
  Application.OnMessage = [&](MSG& message, bool& handled) {
    if (message.message != WM_APP + 7) return;
    hooked.push_back(message.wParam);
    // Only wParam 1 is marked handled, so both messages pass the hook but only the one with wParam
    // 2 reaches the form.
    handled = message.wParam == 1;
  };
  form->OnPrivateMessage = [&](UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_APP + 7) received.push_back(wParam);
    return true;
  };
  PostMessageW(form->Handle(), WM_APP + 7, 1, 0);
  PostMessageW(form->Handle(), WM_APP + 7, 2, 0);
  Application.ProcessMessages();

  EXPECT_EQ(hooked, (std::vector<WPARAM>{1, 2}));
  EXPECT_EQ(received, (std::vector<WPARAM>{2}));
}

TEST_F(ApplicationTest, ExceptionInWindowProcedureReachesHandlerAndLoopGoesOn) {
  auto form = MakeForm<TestForm>();
  int handled = 0;
  form->OnPrivateMessage = [&](UINT message, WPARAM, LPARAM) -> bool {
    if (message == WM_APP + 1) throw ERangeError();
    if (message == WM_APP + 2) ++handled;
    return true;
  };
  // Sent: the procedure's barrier returns to SendMessageW, nothing unwinds here.
  EXPECT_EQ(SendMessageW(form->Handle(), WM_APP + 1, 0, 0), 0);
  PostMessageW(form->Handle(), WM_APP + 1, 0, 0);
  PostMessageW(form->Handle(), WM_APP + 2, 0, 0);
  // Both exceptions, the sent one and the posted one, are expected in errors. The WM_APP + 2
  // posted after the throwing message is still handled, so one failure does not stop
  // ProcessMessages.
  Application.ProcessMessages();

  EXPECT_EQ(errors, (std::vector<std::string>{"ERangeError: Range check error", "ERangeError: Range check error"}));
  EXPECT_EQ(handled, 1);
}

TEST_F(ApplicationTest, ForeignExceptionIsReportedByItsText) {
  auto form = MakeForm<TestForm>();
  form->OnPrivateMessage = [](UINT, WPARAM, LPARAM) -> bool { throw std::runtime_error("disk gone"); };
  SendMessageW(form->Handle(), WM_APP + 1, 0, 0);
  // An exception that is not one of the program's own types is reported with a fixed prefix and
  // its what() text.
  EXPECT_EQ(errors, (std::vector<std::string>{"std::exception: disk gone"}));
}

TEST_F(ApplicationTest, CreateFormMakesTheWindowAndTheFirstFormTheMainForm) {
  ASSERT_EQ(Application.MainForm(), nullptr);
  auto* first = Application.CreateForm<TestForm>("TFormPass");
  auto* second = Application.CreateForm<TestForm>("TFormMessageBox");
  EXPECT_TRUE(first->HandleAllocated());
  EXPECT_TRUE(second->HandleAllocated());
  EXPECT_EQ(Application.MainForm(), first);

  // The first form goes; the next one made becomes the main form.
  Application.FreeForm(first);
  EXPECT_EQ(Application.MainForm(), nullptr);
  auto* third = Application.CreateForm<TestForm>("TMainFormStore");
  EXPECT_EQ(Application.MainForm(), third);
  // Second and third are both alive, and FindForm answers with second.
  EXPECT_EQ(Application.FindForm<TestForm>(), second);
  // A form goes only when the program releases it: no private message
  // posted to the application window with a form's address frees it.
  for (UINT message = WM_APP; message < WM_APP + 16; ++message)
    PostMessageW(Application.Handle(), message, 0, reinterpret_cast<LPARAM>(second));
  Application.ProcessMessages();
  EXPECT_EQ(Application.FindForm<TestForm>(), second);
  // ReleaseForm only schedules the free; the form stays findable until the next ProcessMessages
  // runs.
  Application.ReleaseForm(second);
  EXPECT_EQ(Application.FindForm<TestForm>(), second) << "freed once the current message is handled";
  Application.ProcessMessages();
  EXPECT_EQ(Application.FindForm<TestForm>(), third);
  Application.FreeForm(third);
  EXPECT_EQ(Application.MainForm(), nullptr);
  EXPECT_EQ(Application.FindForm<TestForm>(), nullptr);
}

TEST_F(ApplicationTest, RestoreBringsBackTheMinimizedMainForm) {
  auto main = MakeForm<TestForm>("TMainFormStore");
  Application.SetMainForm(main.get());
  main->Show();
  ShowWindow(main->Handle(), SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(main->Handle()));
  Application.Restore();
  EXPECT_FALSE(IsIconic(main->Handle()));
  EXPECT_TRUE(IsWindowVisible(main->Handle()));
  // Clears the main form before the test's form is destroyed at the end of scope.
  Application.SetMainForm(nullptr);
}

}  // namespace
}  // namespace vk::gui::test
