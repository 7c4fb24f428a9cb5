// The main window's commands: its actions and menus made from the command
// tables, their texts, the shortcuts of browse mode, and the commands this
// window carries out itself (exit, sort, laptop mode, code autogeneration,
// languages, the dialogs). The edit commands go to the edit modes.

#include <stdexcept>

#include "Core/SysUtils.h"
#include "Gui/Application.h"
#include "Gui/StdActns.h"
#include "Source/AboutForm.h"
#include "Source/DateChangeForm.h"
#include "Source/EximRep.h"
#include "Source/MainForm.h"
#include "Source/MainFormCommands.h"
#include "Source/MainFormGlyphs.h"
#include "Source/PassChangeForm.h"
#include "Source/StatForm.h"
#include "Tools/CfgFile/Options.h"
#include "Tools/Service/Contacts.h"
#include "Tools/Service/Keyboard.h"
#include "Tools/Service/RegionInfo.h"
#include "Tools/Service/TextConst.h"
#include "vkNames/MessageBoxForm.h"

namespace vk {
namespace {

// The unit name that every Assert in this file reports with.
constexpr char kUnit[] = "Source\\MainForm";

// The six names listed here get the library's standard edit actions. Any other name gets a plain
// TAction, which does nothing until BindCommands sets its OnExecute.
std::unique_ptr<gui::TAction> MakeAction(const TActionSpec& spec) {
  const std::string name = spec.Name;
  if (name == "ActEditUndo") return std::make_unique<gui::TEditUndo>();
  if (name == "ActEditCut") return std::make_unique<gui::TEditCut>();
  if (name == "ActEditCopy") return std::make_unique<gui::TEditCopy>();
  if (name == "ActEditPaste") return std::make_unique<gui::TEditPaste>();
  if (name == "ActEditDelete") return std::make_unique<gui::TEditDelete>();
  if (name == "ActEditSelectAll") return std::make_unique<gui::TEditSelectAll>();
  return std::make_unique<gui::TAction>();
}

}  // namespace

// A name that is not in ActionList fails the Assert. Every caller dereferences the result, so the
// action tables and the names used in code must agree.
gui::TAction& TMainFormStore::Action(const std::string& name) {
  gui::TAction* action = ActionList.FindAction(name);
  Assert(action != nullptr, "Unknown action", kUnit);
  return *action;
}

// The five menus are searched in this order and the first match wins. Action entries are stored as
// "menu.action" and submenus under their bare names, so a bare name reaches a submenu item.
gui::TMenuItem& TMainFormStore::MenuItem(const std::string& name) {
  for (gui::TMenu* menu :
       std::initializer_list<gui::TMenu*>{&MainMenu, &PopupMenu, &PopupMenuMoves, &PopupMenuEdit, &PopupMenuNote}) {
    if (gui::TMenuItem* item = menu->Items.Find(name)) return *item;
  }
  // The throw ends this path with an exception, since there is no item to return after the Assert.
  Assert(false, "Unknown menu item", kUnit);
  throw std::logic_error("unreachable");
}

// Actions must be created and in ActionList before CreateMenu runs, because CreateMenu binds each
// menu entry through Action(name). The glyphs are added in table order, so each spec's ImageIndex
// counts positions in MainFormGlyphs.
void TMainFormStore::CreateCommands() {
  for (const TActionSpec& spec : MainFormActions()) {
    std::unique_ptr<gui::TAction> action = MakeAction(spec);
    action->SetName(spec.Name);
    action->SetCategory(spec.Category);
    action->SetShortCut(spec.ShortCut);
    // The table decides which actions start enabled; the edit modes and CheckLanguageAction change
    // this later.
    action->SetEnabled(spec.Available);
    action->SetImageIndex(spec.ImageIndex);
    action->SetActionList(&ActionList);
    // actions_ holds the unique_ptrs, so the actions live as long as the form.
    actions_.push_back(std::move(action));
  }
  // The three language actions share group index 1, so they act as one group when one of them is
  // checked.
  for (const char* language : {"ActSelectRusLang", "ActSelectUkrLang", "ActSelectEngLang"}) {
    Action(language).SetGroupIndex(1);
  }
  for (const gui::TImagePixels& glyph : MainFormGlyphs()) ImageList.Add(glyph);
  for (gui::TWinMenu* menu :
       std::initializer_list<gui::TWinMenu*>{&MainMenu, &PopupMenu, &PopupMenuMoves, &PopupMenuEdit, &PopupMenuNote}) {
    menu->SetImages(&ImageList);
  }
  CreateMenu(MainMenu.Items, "MainMenu");
  CreateMenu(PopupMenu.Items, "PopupMenu");
  CreateMenu(PopupMenuMoves.Items, "PopupMenuMoves");
  CreateMenu(PopupMenuEdit.Items, "PopupMenuEdit");
  CreateMenu(PopupMenuNote.Items, "PopupMenuNote");
  SetMenu(&MainMenu);
  AddActionList(&ActionList);
}

// Each entry is handled in one of three ways. "-" makes a separator. An action name makes an item
// named "menu.action", so one action can sit in several menus under distinct item names. Any other
// name is a submenu, built recursively from its own menu spec; an unknown one fails the Assert in
// that call.
void TMainFormStore::CreateMenu(gui::TMenuItem& parent, const std::string& menuName) {
  const TMenuSpec* menu = FindMainFormMenu(menuName);
  Assert(menu != nullptr, "Unknown menu", kUnit);
  for (const char* entry : menu->Entries) {
    auto item = std::make_unique<gui::TMenuItem>();
    gui::TMenuItem& added = *item;
    // menuItems_ owns every item, and the parent only gets its address.
    menuItems_.push_back(std::move(item));
    parent.Add(&added);
    const std::string name = entry;
    if (name == "-") {
      added.SetCaption("-");
    } else if (FindMainFormAction(name)) {
      added.SetName(menuName + "." + name);
      added.SetAction(&Action(name));
    } else {
      added.SetName(name);
      CreateMenu(added, name);
    }
  }
}

// Once the grids and the entry controls exist.
void TMainFormStore::BindCommands() {
  // Adapts a plain command to OnExecute, which ignores its TAction argument.
  auto on = [this](const char* name, std::function<void()> command) {
    Action(name).OnExecute = [command](gui::TAction&) { command(); };
  };
  // Every mode action goes to the edit modes, and those decide whether the action is enabled.
  for (int i = 0; i < kModeActionCount; ++i) {
    const auto which = static_cast<TModeAction>(i);
    Action(ModeActionName(which)).OnExecute = [this, which](gui::TAction&) { editModes_->Execute(which); };
  }
  // The window's own commands end a running search first, as the modes' do.
  auto own = [this, &on](const char* name, std::function<void()> command) {
    // The wrapper ends the search before the command runs, so the command sees browse state.
    on(name, [this, command] {
      editModes_->EndSearchFirst();
      command();
    });
  };
  own("ActExit", [this] { Close(); });
  own("ActSort", [this] { SortByCurrentColumn(); });
  // Laptop mode, autogeneration, the languages, About and the password change leave a running
  // search as it is.
  on("ActNotebook", [this] { ToggleLaptopMode(); });
  on("ActAutogen", [this] { ToggleAutogen(); });
  on("ActSelectRusLang", [this] { SwitchLanguage(kLangRussian); });
  on("ActSelectUkrLang", [this] { SwitchLanguage(kLangUkrainian); });
  on("ActSelectEngLang", [this] { SwitchLanguage(kLangEnglish); });
  on("ActAbout", [this] { ShowDialog("TFormAbout"); });
  on("ActChangePass", [this] { ShowDialog("TFormPassChange"); });
  own("ActChangeDate", [this] { ChangeWorkDate(); });
  own("ActStat", [this] { ShowStatistics(); });
  on("ActHelp", [] { RunProgram(ProgTexts.HelpPageAddress); });
  BindFileCommands();

  // The exports, the import and the list report, made at start-up.
  inOutManager_ = std::make_unique<TInOutManager>(
      ActionList, MenuItem("MenuExport"), MenuItem("MenuImport"), MenuItem("MenuReport"), EximRepObjects(),
      [this] { editModes_->InOutBegin(); }, [this](bool changed) { editModes_->InOutEnd(changed); }, store_);

  GridStore->SetPopupMenu(&PopupMenu);
  GridMoves->SetPopupMenu(&PopupMenuMoves);
  SetPopupMenu(&PopupMenu);
  for (gui::TEdit* e : {static_cast<gui::TEdit*>(EditCode.get()), static_cast<gui::TEdit*>(EditName.get()),
                        static_cast<gui::TEdit*>(EditCost.get()), static_cast<gui::TEdit*>(EditWeight.get()),
                        static_cast<gui::TEdit*>(EditPCount.get())}) {
    e->SetPopupMenu(&PopupMenuEdit);
  }
  EditNote->SetPopupMenu(&PopupMenuNote);
  // The empty items are inserted after CreateMenu has filled the popups, so every built entry
  // moves down one place. Code that indexes popup items must allow for this.
  if (SystemAnsiCodePage() == 65001) {
    // The system's menus lose their first entry's text under UTF-8: an
    // empty first entry takes the loss.
    for (gui::TPopupMenu* menu : {&PopupMenu, &PopupMenuMoves, &PopupMenuEdit, &PopupMenuNote}) {
      auto item = std::make_unique<gui::TMenuItem>();
      menu->Items.Insert(0, item.get());
      menuItems_.push_back(std::move(item));
    }
  }
}

// Captions and hints are read from ProgTexts through member pointers, so calling this again after
// a language load picks up the new texts. Menu specs without a caption are skipped. inOutManager_
// does not exist until BindCommands, hence the check.
void TMainFormStore::ApplyCommandTexts() {
  for (const TActionSpec& spec : MainFormActions()) {
    gui::TAction& action = Action(spec.Name);
    action.SetCaption(ProgTexts.*spec.Caption);
    action.SetHint(ProgTexts.*spec.Hint);
  }
  for (const TMenuSpec& menu : MainFormMenus()) {
    if (!menu.Caption) continue;
    gui::TMenuItem& item = MenuItem(menu.Name);
    item.SetCaption(ProgTexts.*menu.Caption);
    item.SetHint(ProgTexts.*menu.Hint);
  }
  if (inOutManager_) inOutManager_->UpdateTexts();
}

void TMainFormStore::ApplyKeypadShortcuts() {
  // Laptop mode is the inverse of the enhanced keyboard, so the check mark shows when enhanced is
  // off.
  Action("ActNotebook").SetChecked(!ProgOptions().GetKeyboardEnhanced());
  if (editModes_) editModes_->UpdateModeUi();
}

// The texts actually loaded decide, not the stored choice: start-up loads
// English on a system that is not Cyrillic whatever was stored, and a
// switch can fail before its texts are in.
void TMainFormStore::CheckLanguageAction() {
  // Any language other than Russian or Ukrainian checks English. On a system that is not Cyrillic,
  // the two Cyrillic choices are disabled.
  const uint32_t language = CurrentLanguage;
  const char* checked = language == kLangRussian     ? "ActSelectRusLang"
                        : language == kLangUkrainian ? "ActSelectUkrLang"
                                                     : "ActSelectEngLang";
  Action(checked).SetChecked(true);
  if (!CyrillicSystem()) {
    Action("ActSelectRusLang").SetEnabled(false);
    Action("ActSelectUkrLang").SetEnabled(false);
  }
}

void TMainFormStore::SortByCurrentColumn() {
  TDataGridModel& model = GridStore->Model();
  // The grid column minus the fixed columns gives the data column. For example, Col 3 with one
  // fixed column sorts data column 2.
  GridStore->SortByColumn(model.Col() - model.FixedCols());
}

void TMainFormStore::RestoreNumLock() {
  // This acts only in laptop mode. It switches Num Lock on if it was on at start, and otherwise
  // restores it.
  if (ProgOptions().GetKeyboardEnhanced()) return;
  const auto window = reinterpret_cast<platform::WindowId>(Handle());
  if (numLockAtStart_) {
    NumLockOn(window);
  } else {
    NumLockRestore(window);
  }
}

void TMainFormStore::ToggleLaptopMode() {
  // This runs before the flip, while the old mode holds: leaving laptop mode restores Num Lock,
  // and entering it does nothing here.
  RestoreNumLock();
  TProgOptions& options = ProgOptions();
  options.SetKeyboardEnhanced(!options.GetKeyboardEnhanced());
  ApplyKeypadShortcuts();
  if (options.GetKeyboardEnhanced()) return;
  // Num Lock follows the focused control at once.
  gui::TWinControl* focused = ActiveControl();
  // The text fields, the goods grid's current column and any other control each set Num Lock their
  // own way through their enter handlers.
  if (focused == EditName.get() || focused == EditNote.get()) {
    TextEnter(focused);
  } else if (focused == GridStore.get()) {
    ColumnEnter(GridStore->Model().Col());
  } else if (focused) {
    NumericEnter(focused);
  }
}

void TMainFormStore::ToggleAutogen() {
  TProgOptions& options = ProgOptions();
  // The check mark is read back from the option, so it always matches what was stored.
  options.SetAutogenEnabled(!options.GetAutogenEnabled());
  Action("ActAutogen").SetChecked(options.GetAutogenEnabled());
}

void TMainFormStore::SwitchLanguage(uint8_t language) {
  // The destructor runs on every exit, including a throw from LoadLanguageTexts, so the checked
  // action follows the texts actually loaded. BestEffort keeps the destructor from passing an
  // exception on.
  struct CheckLoaded {
    TMainFormStore& form;
    ~CheckLoaded() {
      BestEffort([this] { form.CheckLanguageAction(); });
    }
  } checkLoaded{*this};
  const uint32_t codePage = ProgOptions().GetBaseCodePage();
  LoadLanguageTexts(language);
  ProgOptions().SetProgLang(language);
  ApplyLanguage();
  // A language can carry another base code page. The store then reads its data in the new one, and
  // the goods grid is refreshed.
  if (ProgOptions().GetBaseCodePage() != codePage) {
    store_.SetDataCodePage(ProgOptions().GetBaseCodePage());
    RefreshGoods(false);
  }
}

void TMainFormStore::ApplyLanguage() {
  // Open dialogs take the new language first, then the main window's texts and status bar.
  if (auto* about = gui::Application.FindForm<TFormAbout>()) about->ApplyLanguage();
  if (auto* passChange = gui::Application.FindForm<TFormPassChange>()) passChange->ApplyLanguage();
  if (auto* dateChange = gui::Application.FindForm<TFormDateChange>()) dateChange->ApplyLanguage();
  if (auto* stat = gui::Application.FindForm<TFormStat>()) stat->ApplyLanguage();
  ApplyTexts();
  LayoutStatusBar();
  const std::string& layout = ProgTexts.KeyboardLayoutId;
  if (!SelectKeyboardLayout(layout, /*activate=*/true)) {
    const int answer = ShowMessageBox(
        ProgTexts.LayoutInstallQuestion, ProgTexts.LayoutInstallCaption, kMbTwoButtons | kMbIconQuestion,
        ProgTexts.YesCaption, ProgTexts.LayoutInstallYesHint, ProgTexts.NoCaption, ProgTexts.LayoutInstallNoHint);
    // Answer 1 is the first button, Yes. layoutChangePending_ is set whatever the answer or the
    // outcome.
    if (answer == 1) LoadKeyboardLayoutByName(layout);
  }
  layoutChangePending_ = true;
}

void TMainFormStore::ShowDialog(const std::string& className) {
  gui::TForm* dialog = nullptr;
  if (className == "TFormAbout") dialog = gui::Application.FindForm<TFormAbout>();
  // The dialogs' edits get the popup once; an unset popup on EditPass marks the first showing.
  if (className == "TFormPassChange") {
    auto* form = gui::Application.FindForm<TFormPassChange>();
    // The program's edit menu, in the program's language, on the dialogs' edits too.
    if (form && !form->EditPass.PopupMenu()) {
      for (gui::TEdit* edit : {&form->EditPass, &form->EditNewPass, &form->EditNewPassConfirm})
        edit->SetPopupMenu(&PopupMenuEdit);
    }
    dialog = form;
  }
  if (className == "TFormDateChange") {
    auto* form = gui::Application.FindForm<TFormDateChange>();
    if (form && form->EditUserDate && !form->EditUserDate->PopupMenu())
      form->EditUserDate->SetPopupMenu(&PopupMenuEdit);
    dialog = form;
  }
  if (className == "TFormStat") dialog = gui::Application.FindForm<TFormStat>();
  // An unknown class name, or a form that does not exist, shows nothing.
  if (!dialog) return;
  dialog->SetPosition(gui::TPosition::poMainFormCenter);
  dialog->ShowModal();
}

// The first of the program's dialogs that is showing takes the new colours.
void TMainFormStore::RefreshOpenDialog() {
  const std::initializer_list<gui::TForm*> dialogs{
      gui::Application.FindForm<TFormAbout>(), gui::Application.FindForm<TFormStat>(),
      gui::Application.FindForm<TFormPassChange>(), gui::Application.FindForm<TFormDateChange>(), FormMessageBox};
  for (gui::TForm* dialog : dialogs) {
    // Invalidate and Update repaint the visible dialog at once. Only the first visible dialog is
    // refreshed.
    if (dialog && dialog->Visible()) {
      dialog->Invalidate();
      dialog->Update();
      return;
    }
  }
}

void TMainFormStore::ChangeWorkDate() {
  // ShowModal returns when the dialog closes. The clock and status bar are then refreshed whether
  // or not the date changed.
  ShowDialog("TFormDateChange");
  ShowMoveClock(true);
  LayoutStatusBar();
}

void TMainFormStore::ShowStatistics() {
  // The dialog is shown only when ShowTotals returns true.
  if (auto* stat = gui::Application.FindForm<TFormStat>(); stat && stat->ShowTotals()) ShowDialog("TFormStat");
}

void TMainFormStore::ShowMenuHint(WPARAM wParam, LPARAM lParam) {
  // The high word of wParam holds the menu flags and the low word the item. Flags of 0xFFFF mean
  // the menu closed, so the hint is cleared.
  const UINT flags = HIWORD(wParam);
  const auto menu = reinterpret_cast<HMENU>(lParam);
  // An entry that opens a submenu has its hint too.
  gui::TMenuItem* item = nullptr;
  if (menu && flags != 0xFFFF) {
    for (gui::TWinMenu* shown : std::initializer_list<gui::TWinMenu*>{&MainMenu, &PopupMenu, &PopupMenuMoves,
                                                                      &PopupMenuEdit, &PopupMenuNote}) {
      // Each menu is asked until one recognises the handle.
      if (!item) item = shown->SelectedItem(menu, LOWORD(wParam), flags);
    }
  }
  SetHint(item ? item->Hint() : "");
  ShowHint();
}

}  // namespace vk
