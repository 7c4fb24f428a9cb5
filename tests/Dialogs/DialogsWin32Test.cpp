// The password prompt, the password change, the work date and the totals as
// a user drives them: typed characters and keys through the queue, results
// read back from the windows, the store and the settings file.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>

#include "DialogsTestSupport.h"
#include "Platform/Clock.h"
#include "Platform/fake/MemoryFileSystem.h"
#include "Source/AboutForm.h"
#include "Source/DateChangeForm.h"
#include "Source/DialogRules.h"
#include "Source/PassChangeForm.h"
#include "Source/PasswordForm.h"
#include "Source/StatForm.h"
#include "Source/StoreData.h"
#include "Tools/Security/Password.h"
#include "Tools/Service/CardinalDate.h"
#include "Tools/Service/TextConst.h"
#include "tests/Store/StoreFixture.h"
#include "vkNames/MessageBoxForm.h"

namespace vk::test {
namespace {

using gui::MakeForm;
using gui::test::PostKey;
using gui::test::TextOf;

// Shared base: English texts, a settings file in a scratch folder with the enhanced keyboard on,
// and the program password object created before each test and freed after it.
class DialogTest : public ModalTest {
 protected:
  void SetUp() override {
    ModalTest::SetUp();
    LoadEnglishTexts();
    dir.Write("vorkel.cfg", "[Keyboard]\r\nEnhanced=00000001\r\n");
    settings = std::make_unique<SettingsScope>(dir);
    CreateProgPass();
  }
  // Undoes SetUp in reverse order: password, settings scope, then the modal harness.
  void TearDown() override {
    FreeProgPass();
    settings.reset();
    ModalTest::TearDown();
  }
  ScratchDir dir;
  std::unique_ptr<SettingsScope> settings;
};

TEST_F(DialogTest, PromptIsNotShownWithoutAPassword) {
  ASSERT_TRUE(ProgPass().SetPassword(""));
  auto prompt = MakeForm<TFormPass>();
  bool shown = false;
  WhenShowing([&] { shown = true; });
  EXPECT_FALSE(prompt->PasswordRejected());
  EXPECT_FALSE(prompt->Visible());
  gui::Application.ProcessMessages();
  EXPECT_TRUE(shown);  // the inspection ran in the test's own loop, not in a prompt
}

// The lowercase first letter is refused, so the check is case-sensitive; the nested callbacks run
// one after another within the single prompt, which stays open between tries.
TEST_F(DialogTest, WrongPasswordIsRefusedInPlaceThenTheRightOneLogsIn) {
  ASSERT_TRUE(ProgPass().SetPassword("Склад"));
  auto prompt = MakeForm<TFormPass>();
  HWND edit = prompt->EditPass.Handle();
  WhenShowing([&] {
    EXPECT_EQ(TextOf(prompt->Handle()), L"Warehouse log in");
    // The edit hides input with the shared bullet character.
    EXPECT_EQ(static_cast<wchar_t>(SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0)), gui::kPasswordBullet);
    Type(edit, L"склад");
    PostKey(edit, VK_RETURN);
    WhenShowing([&] {
      EXPECT_EQ(prompt->LbResult.Caption(), "Incorrect password..");
      EXPECT_TRUE(IsWindowVisible(prompt->Handle()));
      EXPECT_FALSE(prompt->LbLang.Caption().empty());
      EXPECT_TRUE(SaveWindowScreenshot(prompt->Handle(), ArtifactPath("FormPass-wrong-en.bmp")));
      // Select all first because Type appends at the caret; the right password then replaces the
      // wrong one instead of following it.
      SendMessageW(edit, EM_SETSEL, 0, -1);
      Type(edit, L"Склад");
      WhenShowing([&] {
        EXPECT_EQ(prompt->LbResult.Caption(), "");  // typing cleared the refusal
        PostKey(edit, VK_RETURN);
      });
    });
  });
  // PasswordRejected is what runs the prompt here; false means the second try was accepted.
  EXPECT_FALSE(prompt->PasswordRejected());
  // The failure message, and with it errors.front(), is only evaluated when errors is not empty.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DialogTest, EscEndsThePromptWith333AndCancelWith2) {
  ASSERT_TRUE(ProgPass().SetPassword("secret"));
  auto prompt = MakeForm<TFormPass>();
  WhenShowing([&] {
    Type(prompt->EditPass.Handle(), L"sec");
    PostKey(prompt->EditPass.Handle(), VK_ESCAPE);
  });
  // Esc gives its own modal result, distinct from a Cancel click, which the second run reports as
  // rejected with mrCancel.
  EXPECT_EQ(prompt->ShowModal(), kPasswordEscResult);
  WhenShowing([&] { PostMessageW(prompt->BtnCancel.Handle(), BM_CLICK, 0, 0); });
  EXPECT_TRUE(prompt->PasswordRejected());
  EXPECT_EQ(prompt->ModalResult(), gui::mrCancel);
}

TEST_F(DialogTest, PasswordChangeReportsTheOldPasswordFirstAndStoresTheNewOne) {
  ASSERT_TRUE(ProgPass().SetPassword("old"));
  auto form = MakeForm<TFormPassChange>();
  HWND oldEdit = form->EditPass.Handle(), newEdit = form->EditNewPass.Handle(),
       againEdit = form->EditNewPassConfirm.Handle();
  // Clears all three edits before typing, since Type adds to what is there, then submits with
  // Enter from the last edit.
  auto fill = [&](const std::wstring& old, const std::wstring& fresh, const std::wstring& again) {
    for (HWND edit : {oldEdit, newEdit, againEdit}) SetWindowTextW(edit, L"");
    Type(oldEdit, old);
    Type(newEdit, fresh);
    Type(againEdit, again);
    PostKey(againEdit, VK_RETURN);
  };
  WhenShowing([&] {
    EXPECT_EQ(form->ActiveControl(), &form->EditPass);
    fill(L"wrong", L"new1", L"new2");
    WhenShowing([&] {
      // With a wrong old password and mismatched new ones, the old password is reported first.
      EXPECT_EQ(form->LbResult.Caption(), "Incorrect old password..");
      // The new entries differ only in the case of the first letter, so the match is
      // case-sensitive.
      fill(L"old", L"Новый", L"новый");
      WhenShowing([&] {
        EXPECT_EQ(form->LbResult.Caption(), "The new password does not match..");
        EXPECT_TRUE(SaveWindowScreenshot(form->Handle(), ArtifactPath("FormPassChange-mismatch-en.bmp")));
        fill(L"old", L"Новый", L"Новый");
      });
    });
  });
  // All three rounds run inside this one modal call; only the third, matching pair closes it with
  // mrOk and stores the new password.
  EXPECT_EQ(form->ShowModal(), gui::mrOk);
  EXPECT_TRUE(ProgPass().Check("Новый"));
  // Opened again, the window is empty.
  WhenShowing([&] {
    EXPECT_EQ(form->EditPass.Text(), "");
    EXPECT_EQ(form->LbResult.Caption(), "");
    PostKey(form->EditPass.Handle(), VK_ESCAPE);
  });
  EXPECT_EQ(form->ShowModal(), gui::mrCancel);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Members initialise in declaration order, so the file system and clock exist before the store
// built on them.
class WorkDateTest : public DialogTest {
 protected:
  platform::MemoryFileSystem fs;
  testing::FixedClock clock;
  TStore store{fs, clock.Clock()};
};

TEST_F(WorkDateTest, EscClearsTheWorkDateAndHandlesNoMessageWhileHiding) {
  store.SetWorkDate(testing::At(2026, 11, 30));
  auto form = MakeForm<TFormDateChange>(&store);
  constexpr UINT kMarker = WM_APP + 77;
  int markersSeen = 0;
  // The existing handler is kept, chained after counting, and put back at the end so later tests
  // see the original.
  auto previous = gui::Application.OnMessage;
  gui::Application.OnMessage = [&](MSG& message, bool& handled) {
    if (message.message == kMarker) ++markersSeen;
    previous(message, handled);
  };
  WhenShowing([&] {
    EXPECT_EQ(form->EditUserDate->Text(), "11/30/2026");
    EXPECT_EQ(form->LbError.Caption(), "Esc - for restore system date");
    EXPECT_EQ(form->ActiveControl(), form->EditUserDate.get());
    PostKey(form->EditUserDate->Handle(), VK_ESCAPE);
    // Posted to the application right after the Esc, so it sits in the queue behind it.
    PostMessageW(gui::Application.Handle(), kMarker, 0, 0);
  });
  EXPECT_EQ(form->ShowModal(), gui::mrCancel);
  // Esc leaves the work date cleared to zero rather than keeping the earlier day.
  EXPECT_EQ(store.WorkDate(), 0);
  // The marker posted behind the Esc still waits: hiding handled no message.
  EXPECT_EQ(markersSeen, 0);
  gui::Application.ProcessMessages();
  EXPECT_EQ(markersSeen, 1);
  gui::Application.OnMessage = previous;
}

TEST_F(WorkDateTest, AnInvalidDateStaysAndAValidOneIsKept) {
  auto form = MakeForm<TFormDateChange>(&store);
  HWND edit = form->EditUserDate->Handle();
  WhenShowing([&] {
    EXPECT_EQ(form->LbError.Caption(), "");  // no work date yet
    SendMessageW(edit, EM_SETSEL, 0, -1);
    // Only digits are typed, month first; the edit supplies the separators, as the later result
    // 12/01/2026 shows.
    Type(edit, L"02312026");  // 31 February
    PostKey(edit, VK_RETURN);
    WhenShowing([&] {
      EXPECT_EQ(form->LbError.Caption(), "Invalid date entered..");
      EXPECT_TRUE(IsWindowVisible(form->Handle()));
      EXPECT_TRUE(SaveWindowScreenshot(form->Handle(), ArtifactPath("FormDateChange-invalid-en.bmp")));
      SendMessageW(edit, EM_SETSEL, 0, -1);
      Type(edit, L"1201");
      WhenShowing([&] {
        EXPECT_EQ(form->LbError.Caption(), "");
        Type(edit, L"26");  // a short year, completed on OK
        PostKey(edit, VK_RETURN);
      });
    });
  });
  EXPECT_EQ(form->ShowModal(), gui::mrOk);
  // Digits 1201 then 26 end up as 12/01/2026, and the store keeps that day.
  EXPECT_EQ(form->EditUserDate->Text(), "12/01/2026");
  EXPECT_EQ(store.WorkDate(), testing::At(2026, 12, 1));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Each totals test starts with an open store of 300 goods and a message box form, created only
// once and shown by ShowTotals on overflow.
class TotalsTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    testing::OpenStore(store);
    if (!FormMessageBox) gui::Application.CreateForm<TFormMessageBox>();
    // Three hundred products; the list is not left on its first record.
    for (int i = 1; i <= 300; ++i) {
      store.AddGoods(std::to_string(1000 + i), "Товар " + std::to_string(i), "12.50", "4.00", "2", "");
    }
    // The cursor is moved to record 150 so a test can check that computing totals puts it back.
    store.Goods().SetRecNo(150);
  }
  platform::MemoryFileSystem fs;
  testing::FixedClock clock;
  TStore store{fs, clock.Clock()};
  const char* codeNow = "";
};

TEST_F(TotalsTest, ShowsWholeTotalsAndNothingAfterAnOverflow) {
  auto form = MakeForm<TFormStat>(&store);
  ASSERT_TRUE(form->ShowTotals());
  // 300 identical rows give each figure 300 times its per-row value, e.g. count 600 = 300 × 2;
  // thousands are split by an apostrophe.
  EXPECT_EQ(form->LbNames.Caption(), "300");
  EXPECT_EQ(form->LbCount.Caption(), "600");
  EXPECT_EQ(form->LbWeight.Caption(), "1'200.00");
  EXPECT_EQ(form->LbSum.Caption(), "15'000.00");
  EXPECT_EQ(store.Goods().RecNo(), 150);
  WhenShowing([&] {
    EXPECT_TRUE(SaveWindowScreenshot(form->Handle(), ArtifactPath("FormStat-en.bmp")));
    PostKey(form->BtnOK.Handle(), VK_RETURN);
  });
  EXPECT_EQ(form->ShowModal(), gui::mrOk);

  // Two products worth 30 million each: their sum does not fit.
  store.AddGoods("9001", "Big one", "30'000'000.00", "1.00", "1", "");
  store.AddGoods("9002", "Big two", "30'000'000.00", "1.00", "1", "");
  std::string boxText;
  // The overflow shows the message box; the callback reads its text and presses its second button
  // to close it.
  WhenShowing([&] {
    boxText = FormMessageBox->LbQuery.Caption();
    PostKey(FormMessageBox->Btn2.Handle(), VK_RETURN);
  });
  EXPECT_FALSE(form->ShowTotals());
  EXPECT_EQ(boxText, ProgTexts.TotalTooHigh);
  // After the overflow no label keeps the earlier figures.
  for (gui::TLabel* value : {&form->LbNames, &form->LbCount, &form->LbWeight, &form->LbSum}) {
    EXPECT_EQ(value->Caption(), "") << value->Name();
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Each row's text and value, right-aligned in their boxes, neither running
// into the other nor out of the window, in every language, with totals from
// hundreds to tens of millions; the window lives on and fits each time anew.
TEST_F(TotalsTest, TextsAndValuesStayApartInEachLanguageAndSize) {
  // One form is reused through every case, so language switches and resizing act on a live window.
  auto form = MakeForm<TFormStat>(&store);
  struct Case {
    void (*load)();
    const char* price;  // of one more product
    bool wider;         // than the window's own width
  } cases[] = {{LoadEnglishTexts, "0.00", false},         {LoadRussianTexts, "0.00", false},
               {LoadRussianTexts, "41'000'000.00", true}, {LoadEnglishTexts, "0.00", false},
               {LoadRussianTexts, "0.00", false},         {LoadUkrainianTexts, "0.00", false}};
  int step = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(step);
    c.load();
    form->ApplyLanguage();
    // Only the millions case adds a product, with code 8 followed by the step, here 82.
    if (std::string(c.price) != "0.00") store.AddGoods("8" + std::to_string(step), "Сейф", c.price, "1.00", "1", "");
    // Step 3 walks the goods from the first to code 82 and deletes it; reaching the end first
    // fails the test.
    if (step == 3) {  // back to small totals
      TTableStore& goods = store.Goods();
      for (goods.First(); goods.Code.GetAsString() != "82"; goods.Next()) ASSERT_FALSE(goods.Eof());
      store.DeleteGoods();
    }
    ASSERT_TRUE(form->ShowTotals());
    const struct {
      gui::TLabel &text, &value;
    } rows[] = {{form->LbNamesText, form->LbNames},
                {form->LbWeightText, form->LbWeight},
                {form->LbCountText, form->LbCount},
                {form->LbSumText, form->LbSum}};
    for (const auto& row : rows) {
      // Right-aligned text starts at the box's right edge minus the painted width of its caption.
      const int textLeft =
          row.text.Left() + row.text.Width() - gui::ScreenTextWidth(row.text.Font(), row.text.Caption());
      const int valueLeft =
          row.value.Left() + row.value.Width() - gui::ScreenTextWidth(row.value.Font(), row.value.Caption());
      EXPECT_GE(textLeft, 6) << row.text.Caption();  // a margin on the left, also beside millions
      // The text box must end before the value's painted text begins.
      EXPECT_LT(row.text.Left() + row.text.Width(), valueLeft) << row.text.Caption() << " | " << row.value.Caption();
      EXPECT_LE(row.value.Left() + row.value.Width(), form->ClientWidth()) << row.value.Caption();
    }
    // Only the case with a 41 million product widens the client area past 254 pixels.
    EXPECT_EQ(form->ClientWidth() > 254, c.wider);
    // The OK button's right edge stays within 12 pixels of the client edge, so it moves when the
    // window widens.
    EXPECT_GT(form->BtnOK.Left() + form->BtnOK.Width(), form->ClientWidth() - 12) << "the button follows the edge";
    WhenShowing([&] {
      // The predicate never holds, so this just pumps messages for the full limit to let the
      // window paint.
      gui::test::PumpUntil([] { return false; }, 150);
      form->Update();  // painted by now
      if (c.wider) {
        EXPECT_TRUE(SaveWindowScreenshot(form->Handle(), ArtifactPath("FormStat-millions-ru.bmp")));
      }
      // As the screen shows them: the texts end on one edge, the values on
      // another, and no text comes near the window's left edge.
      RECT client = form->ClientRect();
      // The client rectangle is two points, converted in place to screen coordinates for the
      // capture.
      MapWindowPoints(form->Handle(), HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
      int width = 0, height = 0;
      const std::vector<uint32_t> pixels = CapturePixels(client, width, height);
      std::vector<int> textEnds, valueEnds, textStarts;
      for (const auto& row : rows) {
        const int textRight = row.text.Left() + row.text.Width();
        int textStart = width, textEnd = 0, valueEnd = 0;
        for (int y = row.text.Top(); y < row.text.Top() + row.text.Height(); ++y) {
          for (int x = 0; x < width; ++x) {
            // The top-left pixel of the client area is taken as background; every other colour
            // counts as ink.
            if (pixels[static_cast<size_t>(y * width + x)] == pixels[0]) continue;  // the paper, as above the rows
            // Ink left of the text box's right edge belongs to the text, the rest of the row to
            // the value.
            int& end = x < textRight ? textEnd : valueEnd;
            end = std::max(end, x + 1);
            textStart = std::min(textStart, x);
          }
        }
        EXPECT_GT(textEnd, 0) << "no text painted: " << row.text.Caption();
        EXPECT_GT(valueEnd, textRight) << "no value painted: " << row.value.Caption();
        textEnds.push_back(textEnd), valueEnds.push_back(valueEnd), textStarts.push_back(textStart);
      }
      // Largest minus smallest; right ends within 2 pixels count as one aligned edge.
      auto spread = [](const std::vector<int>& v) {
        return *std::max_element(v.begin(), v.end()) - *std::min_element(v.begin(), v.end());
      };
      EXPECT_LE(spread(textEnds), 2) << ::testing::PrintToString(textEnds);
      EXPECT_LE(spread(valueEnds), 2) << ::testing::PrintToString(valueEnds);
      EXPECT_GE(*std::min_element(textStarts.begin(), textStarts.end()), 6) << ::testing::PrintToString(textStarts);
      PostKey(form->BtnOK.Handle(), VK_RETURN);
    });
    EXPECT_EQ(form->ShowModal(), gui::mrOk);
    ++step;
  }
  // Back to English for the tests that follow.
  LoadEnglishTexts();
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace vk::test

namespace vk::test {
namespace {

// Every dialog and the about window as a person sees them, in Russian,
// Ukrainian and English, kept under artifacts/ for people to look at; every
// label shows its whole text.
TEST_F(TotalsTest, EveryDialogInEachLanguage) {
  // Each language has a code for image file names and the code written to ProgLang in the settings
  // file.
  struct Language {
    const char* code;
    void (*load)();
    const char* cfgCode;
  } languages[] = {{"ru", LoadRussianTexts, "RUS"}, {"uk", LoadUkrainianTexts, "UKR"}, {"en", LoadEnglishTexts, "ENG"}};
  for (const Language& language : languages) {
    SCOPED_TRACE(language.code);
    language.load();
    // The password and settings scope are dropped before the settings file is rewritten, then
    // built again from it.
    FreeProgPass();
    settings.reset();
    // TestDate is a day one week back, its DateToCardinal value written as eight hex digits; the
    // buffer's ninth byte holds the terminator.
    TDateTime lastWeek = std::trunc(platform::Now()) - 7;
    char testDate[9];
    snprintf(testDate, sizeof testDate, "%08X", DateToCardinal(lastWeek));
    dir.Write("vorkel.cfg", std::string("[Updates]\r\nTestDate=") + testDate +
                                "\r\nLastVersion=9.9.9\r\n[Language]\r\nProgLang=" + language.cfgCode +
                                "\r\n[Keyboard]\r\nEnhanced=00000001\r\n");
    settings = std::make_unique<SettingsScope>(dir);
    CreateProgPass();
    store.SetWorkDate(testing::At(2026, 11, 30));
    // Each shot runs inside ShowModal: wait for drawing, save the image, require no cut labels,
    // then close with Esc.
    auto shoot = [&](gui::TForm& form, const std::string& name) {
      WhenShowing([&form, name, this] {
        gui::test::PumpUntil([] { return false; }, 150);  // the frame is drawn by now
        EXPECT_TRUE(SaveWindowScreenshot(form.Handle(), ArtifactPath(name + "-" + std::string(codeNow) + ".bmp")));
        EXPECT_EQ(CutLabels(form), std::vector<std::string>{}) << name;
        PostKey(form.Handle(), VK_ESCAPE);
      });
      form.ShowModal();
    };
    // Read by shoot when naming the image files.
    codeNow = language.code;
    auto prompt = MakeForm<TFormPass>();
    shoot(*prompt, "FormPass");
    auto change = MakeForm<TFormPassChange>();
    shoot(*change, "FormPassChange");
    auto date = MakeForm<TFormDateChange>(&store);
    shoot(*date, "FormDateChange");
    auto stat = MakeForm<TFormStat>(&store);
    ASSERT_TRUE(stat->ShowTotals());
    shoot(*stat, "FormStat");
    auto about = MakeForm<TFormAbout>();
    // Creating the window here lets its version state be checked before it is shown; the settings
    // written above name LastVersion 9.9.9, and the window reports a new version without starting
    // a check.
    about->HandleNeeded();
    EXPECT_FALSE(about->VersionCheckStarted());
    EXPECT_TRUE(about->NewVersionFlag());
    shoot(*about, "FormAbout");
    EXPECT_EQ(about->LbNewVersion.Caption(), ProgTexts.NewVersionNote);
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace vk::test
