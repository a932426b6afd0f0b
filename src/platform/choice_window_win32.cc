#include <windows.h>

#include <algorithm>
#include <array>
#include <exception>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/failure.h"
#include "platform/choice_window.h"
#include "platform/utf16_win32.h"

// The window is a dialog made from a template in memory: the system's dialog
// manager gives it the keyboard (Tab, the arrows, Enter, Esc), scales it with
// its font and, with per-monitor awareness, at each monitor's scaling.
//
// USER32 and GDI32 are loaded only when the window opens, and their calls
// taken from them by name: a program that imports USER32 is made a graphical
// process at every start, which would cost every run for a window that only
// the runs with "?" show. Both are known DLLs of the system, never looked for
// in the current directory; the common controls come from the system's side
// by side store (VisualStyle).
namespace diadim {

namespace {

// clang-format off
#define DIADIM_USER32_CALLS(X) \
  X(CreateDialogIndirectParamW) X(DestroyWindow) X(GetMessageW) X(IsDialogMessageW) \
  X(TranslateMessage) X(DispatchMessageW) X(GetDlgItem) X(SendDlgItemMessageW) \
  X(SetDlgItemTextW) X(GetWindowTextW) X(GetWindowTextLengthW) X(EnableWindow) \
  X(CheckRadioButton) X(IsDlgButtonChecked) X(SendMessageW) X(MapDialogRect) \
  X(GetForegroundWindow) X(SetForegroundWindow) X(GetWindowRect) X(SetWindowPos) X(ShowWindow) \
  X(MonitorFromWindow) X(GetMonitorInfoW) X(SystemParametersInfoW) X(GetDC) X(ReleaseDC) \
  X(GetSysColor) X(GetSysColorBrush) X(GetProcessWindowStation) X(GetUserObjectInformationW) \
  X(SetProcessDPIAware) X(GetWindowLongW) X(SetWindowLongW) X(IsWindowVisible) X(IsIconic) \
  X(GetDesktopWindow) X(GetShellWindow) X(DrawTextW) X(GetClientRect)
#define DIADIM_GDI32_CALLS(X) X(GetDeviceCaps) X(SetTextColor) X(SetBkColor) X(SelectObject)
// clang-format on

struct WindowCalls {
#define DIADIM_CALL(name) decltype(&::name) name = nullptr;
  DIADIM_USER32_CALLS(DIADIM_CALL)
  DIADIM_GDI32_CALLS(DIADIM_CALL)
#undef DIADIM_CALL
  // Windows 10 (1703) and later: each monitor's own scaling, dialogs rescaled
  // by the system when they move to another; else the system's scaling alone.
  BOOL(WINAPI* setDpiAwarenessContext)(HANDLE) = nullptr;
};

// Through a function type without parameters, which any function pointer may
// be cast to and from without a warning.
template <typename Function>
bool take(HMODULE module, const char* name, Function& function) {
  function = reinterpret_cast<Function>(
      reinterpret_cast<void (*)()>(module == nullptr ? nullptr : GetProcAddress(module, name)));
  return function != nullptr;
}

// The calls, or nothing when the system has no window system to give them.
// The libraries stay loaded: the process ends soon after the window.
std::optional<WindowCalls> loadWindowCalls() {
  const HMODULE user32 = LoadLibraryW(L"user32.dll");
  const HMODULE gdi32 = LoadLibraryW(L"gdi32.dll");
  WindowCalls calls;
  bool complete = true;
#define DIADIM_TAKE(name) complete = take(user32, #name, calls.name) && complete;
  DIADIM_USER32_CALLS(DIADIM_TAKE)
#undef DIADIM_TAKE
#define DIADIM_TAKE(name) complete = take(gdi32, #name, calls.name) && complete;
  DIADIM_GDI32_CALLS(DIADIM_TAKE)
#undef DIADIM_TAKE
  take(user32, "SetProcessDpiAwarenessContext", calls.setDpiAwarenessContext);
  if (!complete) {
    return std::nullopt;
  }
  return calls;
}

[[noreturn]] void failForWantOfADesktop() {
  fail(FailureKind::invalidArgument, {MessageId::choiceNeedsDesktop}, {MessageId::hintNoDesktop});
}

// A service's or a scheduled task's window station shows nothing to anyone:
// a window there would wait for ever.
bool onAVisibleDesktop(const WindowCalls& calls) {
  USEROBJECTFLAGS flags{};
  return calls.GetUserObjectInformationW(calls.GetProcessWindowStation(), UOI_FLAGS, &flags,
                                         sizeof flags, nullptr) &&
         (flags.dwFlags & WSF_VISIBLE) != 0;
}

enum ControlId : WORD {
  toleranceLabel = 100,
  toleranceField,
  classList,
  tableNote,
  formGroup,
  firstForm,  // and the three after it
  formTips = firstForm + 4,
  countLabel,
  countField,
  extraTextLabel,
  extraTextField,
  drawnLine,
  mistakeDetail,
  mistakeHint,
};

// A control of the window: its place in dialog units, top to bottom, in the
// Tab order. kind: the atom of a system class.
struct Control {
  WORD id;
  WORD kind;
  DWORD style;
  short x, y, width, height;
  bool grows = false;  // a text of the view, as high as its lines need
};

constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListBox = 0x83, kComboBox = 0x85;
constexpr DWORD kShownText = SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL;
constexpr short kWidth = 270, kHeight = 261;

constexpr Control kControls[] = {
    {toleranceLabel, kStatic, SS_LEFT, 7, 7, 256, 9},
    {toleranceField, kEdit, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 7, 17, 256, 13},
    {classList, kListBox,
     LBS_MULTICOLUMN | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_HSCROLL | WS_BORDER | WS_TABSTOP, 7,
     33, 256, 40},
    {tableNote, kStatic, kShownText, 7, 75, 256, 8, true},
    {formGroup, kButton, BS_GROUPBOX | WS_GROUP, 7, 86, 256, 38},
    {firstForm, kButton, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 15, 97, 120, 10},
    {firstForm + 1, kButton, BS_AUTORADIOBUTTON, 141, 97, 120, 10},
    {firstForm + 2, kButton, BS_AUTORADIOBUTTON, 15, 110, 120, 10},
    {firstForm + 3, kButton, BS_AUTORADIOBUTTON, 141, 110, 120, 10},
    {formTips, kStatic, kShownText | WS_GROUP, 7, 127, 256, 8, true},
    {countLabel, kStatic, SS_LEFT, 7, 139, 44, 9},
    {countField, kEdit, ES_NUMBER | WS_BORDER | WS_TABSTOP | WS_GROUP, 7, 149, 44, 13},
    {extraTextLabel, kStatic, SS_LEFT, 58, 139, 205, 9},
    {extraTextField, kComboBox, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP | WS_GROUP,
     58, 149, 205, 80},
    {drawnLine, kStatic, kShownText | SS_SUNKEN | SS_CENTERIMAGE, 7, 168, 256, 13},
    {mistakeDetail, kStatic, kShownText, 7, 185, 256, 16, true},
    {mistakeHint, kStatic, kShownText, 7, 203, 256, 32, true},
    {IDOK, kButton, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 156, 240, 50, 14},
    {IDCANCEL, kButton, BS_PUSHBUTTON | WS_TABSTOP, 213, 240, 50, 14},
};

Text captionOf(const ChoiceWindowTexts& texts, WORD id) {
  switch (id) {
    case toleranceLabel:
      return texts.tolerance;
    case formGroup:
      return texts.form;
    case countLabel:
      return texts.count;
    case extraTextLabel:
      return texts.extraText;
    case IDOK:
      return texts.ok;
    case IDCANCEL:
      return texts.cancel;
    default:
      return id >= firstForm && id < firstForm + 4 ? texts.formNames[id - firstForm] : Text{};
  }
}

// The dialog template (DLGTEMPLATEEX with a DLGITEMTEMPLATEEX for each
// control) in 16-bit words; each control starts on a 32-bit boundary.
class DialogTemplate {
 public:
  DialogTemplate(const ChoiceWindowTexts& texts, const LOGFONTW& font, int pointSize) {
    word(1);
    word(0xFFFF);
    doubleWord(0);  // help id
    doubleWord(0);  // extended style
    doubleWord(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    word(static_cast<WORD>(std::size(kControls)));
    for (const short value : {short{0}, short{0}, kWidth, kHeight}) {
      word(static_cast<WORD>(value));
    }
    word(0);  // no menu
    word(0);  // the dialog's own class
    text(toUtf16(texts.title));
    word(static_cast<WORD>(pointSize));
    word(static_cast<WORD>(font.lfWeight));
    word(static_cast<WORD>(font.lfItalic | (font.lfCharSet << 8)));
    text(font.lfFaceName);
    for (const Control& control : kControls) {
      if (words_.size() % 2 != 0) {
        word(0);
      }
      doubleWord(0);  // help id
      doubleWord(0);  // extended style
      doubleWord(control.style | WS_CHILD | WS_VISIBLE);
      for (const short value : {control.x, control.y, control.width, control.height}) {
        word(static_cast<WORD>(value));
      }
      doubleWord(control.id);
      word(0xFFFF);
      word(control.kind);
      text(toUtf16(captionOf(texts, control.id)));
      word(0);  // no creation data
    }
  }

  const DLGTEMPLATE* data() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void word(WORD value) { words_.push_back(value); }
  void doubleWord(DWORD value) {
    word(LOWORD(value));
    word(HIWORD(value));
  }
  void text(std::wstring_view value) {
    words_.insert(words_.end(), value.begin(), value.end());
    word(0);
  }

  std::vector<WORD> words_;
};

// What the one open window works with: the dialog procedure of the system
// has no place for it but a pointer, and the process opens one window at most.
struct Session {
  const WindowCalls& calls;
  const ChoiceWindowTexts& texts;
  const ChoiceFields& initial;
  const std::function<ChoiceView(const ChoiceFields&)>& viewOf;
  ChoiceView view{};
  std::vector<Text> listed{};                      // the classes the list shows
  std::array<LONG, std::size(kControls)> grown{};  // pixels beyond each control's layout
  bool ready = false;                              // the fields hold their first values
  bool choosingFromList = false;
  bool done = false;
  std::optional<ChoiceFields> chosen{};
  std::exception_ptr fault{};
};

Session* session = nullptr;

Text textOf(const WindowCalls& calls, HWND control) {
  std::wstring text(static_cast<std::size_t>(calls.GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      calls.GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return fromUtf16(text);
}

ChoiceFields fieldsOf(const Session& s, HWND dialog) {
  const WindowCalls& calls = s.calls;
  ChoiceFields fields;
  fields.tolerance = textOf(calls, calls.GetDlgItem(dialog, toleranceField));
  for (int i = 0; i < 4; ++i) {
    if (calls.IsDlgButtonChecked(dialog, firstForm + i) == BST_CHECKED) {
      fields.form = i;
    }
  }
  fields.count = textOf(calls, calls.GetDlgItem(dialog, countField));
  fields.extraText = textOf(calls, calls.GetDlgItem(dialog, extraTextField));
  return fields;
}

void setText(const WindowCalls& calls, HWND dialog, int id, const Text& text) {
  calls.SetDlgItemTextW(dialog, id, toUtf16(text).c_str());
}

// The reasons of the greyed forms, each once, a line each.
Text tipsOf(const ChoiceView& view) {
  Text tips;
  for (std::size_t i = 0; i < 4; ++i) {
    const Text& tip = view.formTips[i];
    if (!view.formEnabled[i] && !tip.empty() && tips.find(tip) == Text::npos) {
      tips += (tips.empty() ? U"" : U"\n") + tip;
    }
  }
  return tips;
}

// Each text of the view gets the lines it needs: what lies below it moves
// down, and the window grows with it; none is ever cut off.
void fitTexts(Session& s, HWND dialog) {
  const WindowCalls& calls = s.calls;
  const HDC context = calls.GetDC(dialog);
  const HGDIOBJ font = reinterpret_cast<HGDIOBJ>(calls.SendMessageW(dialog, WM_GETFONT, 0, 0));
  const HGDIOBJ previous = calls.SelectObject(context, font);
  std::array<LONG, std::size(kControls)> grown{};
  std::array<RECT, std::size(kControls)> places{};
  for (std::size_t i = 0; i < std::size(kControls); ++i) {
    const Control& control = kControls[i];
    places[i] = {control.x, control.y, control.x + control.width, control.y + control.height};
    calls.MapDialogRect(dialog, &places[i]);
    const std::wstring text = toUtf16(textOf(calls, calls.GetDlgItem(dialog, control.id)));
    if (control.grows && !text.empty()) {
      RECT needed{0, 0, places[i].right - places[i].left, 0};
      calls.DrawTextW(context, text.c_str(), -1, &needed,
                      DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_EDITCONTROL);
      const LONG beyond = needed.bottom - (places[i].bottom - places[i].top);
      grown[i] = beyond > 0 ? beyond : 0;
    }
  }
  calls.SelectObject(context, previous);
  calls.ReleaseDC(dialog, context);
  if (grown == s.grown) {
    return;
  }
  s.grown = grown;
  LONG moved = 0;
  for (std::size_t i = 0; i < std::size(kControls); ++i) {
    const RECT& place = places[i];
    calls.SetWindowPos(calls.GetDlgItem(dialog, kControls[i].id), nullptr, place.left,
                       place.top + moved, place.right - place.left,
                       place.bottom - place.top + grown[i],
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    moved += grown[i];
  }
  RECT layout{0, 0, kWidth, kHeight};
  calls.MapDialogRect(dialog, &layout);
  RECT window{};
  RECT client{};
  calls.GetWindowRect(dialog, &window);
  calls.GetClientRect(dialog, &client);
  const LONG frame = (window.bottom - window.top) - client.bottom;
  calls.SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left,
                     layout.bottom + moved + frame, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void showView(Session& s, HWND dialog, const ChoiceFields& fields) {
  const WindowCalls& calls = s.calls;
  const ChoiceView view = s.viewOf(fields);
  // A class taken from the list keeps the list as the typed text filtered it,
  // so that the arrows walk through it.
  if (!s.choosingFromList) {
    if (view.classes != s.listed) {
      calls.SendDlgItemMessageW(dialog, classList, LB_RESETCONTENT, 0, 0);
      for (const Text& code : view.classes) {
        calls.SendDlgItemMessageW(dialog, classList, LB_ADDSTRING, 0,
                                  reinterpret_cast<LPARAM>(toUtf16(code).c_str()));
      }
      s.listed = view.classes;
    }
    // The typed class lit in the list: the list's own search ignores case,
    // and h7 is no H7.
    const auto found = std::find(s.listed.begin(), s.listed.end(), fields.tolerance);
    calls.SendDlgItemMessageW(dialog, classList, LB_SETCURSEL,
                              found == s.listed.end()
                                  ? static_cast<WPARAM>(-1)
                                  : static_cast<WPARAM>(found - s.listed.begin()),
                              0);
  }
  // Tab stops at the chosen form, or at the first that can be chosen.
  std::size_t tabStop = static_cast<std::size_t>(fields.form);
  for (std::size_t i = 4; i-- > 0;) {
    if (view.formEnabled[i] && !view.formEnabled[tabStop]) {
      tabStop = i;
    }
  }
  for (std::size_t i = 0; i < 4; ++i) {
    const HWND button = calls.GetDlgItem(dialog, firstForm + static_cast<int>(i));
    calls.EnableWindow(button, view.formEnabled[i]);
    const LONG style = calls.GetWindowLongW(button, GWL_STYLE) & ~WS_TABSTOP;
    calls.SetWindowLongW(button, GWL_STYLE, i == tabStop ? style | WS_TABSTOP : style);
  }
  setText(calls, dialog, tableNote, view.tableNote);
  setText(calls, dialog, formTips, tipsOf(view));
  setText(calls, dialog, drawnLine, view.drawn);
  setText(calls, dialog, mistakeDetail, view.detail);
  setText(calls, dialog, mistakeHint, view.hint);
  calls.EnableWindow(calls.GetDlgItem(dialog, IDOK), view.canConfirm);
  fitTexts(s, dialog);
  s.view = view;
}

void initialise(Session& s, HWND dialog) {
  const WindowCalls& calls = s.calls;
  setText(calls, dialog, toleranceField, s.initial.tolerance);
  calls.CheckRadioButton(
      dialog, firstForm, firstForm + 3,
      firstForm + (s.initial.form >= 0 && s.initial.form < 4 ? s.initial.form : 0));
  calls.SendDlgItemMessageW(dialog, countField, EM_LIMITTEXT, 4, 0);
  setText(calls, dialog, countField, s.initial.count);
  for (const Text& note : s.texts.holeNotes) {
    calls.SendDlgItemMessageW(dialog, extraTextField, CB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>(toUtf16(note).c_str()));
  }
  setText(calls, dialog, extraTextField, s.initial.extraText);
  RECT column{0, 0, 44, 0};
  calls.MapDialogRect(dialog, &column);
  calls.SendDlgItemMessageW(dialog, classList, LB_SETCOLUMNWIDTH, static_cast<WPARAM>(column.right),
                            0);
  s.ready = true;
  showView(s, dialog, fieldsOf(s, dialog));
}

void onCommand(Session& s, HWND dialog, WORD id, WORD code) {
  const WindowCalls& calls = s.calls;
  if (!s.ready) {
    return;
  }
  switch (id) {
    case IDOK:
      // Enter reaches here also while OK is greyed.
      if (s.view.canConfirm) {
        s.chosen = fieldsOf(s, dialog);
        s.done = true;
      }
      return;
    case IDCANCEL:
      s.done = true;
      return;
    case classList:
      if (code == LBN_SELCHANGE) {
        const LRESULT index = calls.SendDlgItemMessageW(dialog, classList, LB_GETCURSEL, 0, 0);
        if (index >= 0 && static_cast<std::size_t>(index) < s.listed.size()) {
          s.choosingFromList = true;
          setText(calls, dialog, toleranceField, s.listed[static_cast<std::size_t>(index)]);
          s.choosingFromList = false;
        }
      }
      return;
    case extraTextField:
      if (code == CBN_SELCHANGE) {
        // The field shows the note only after this notification.
        ChoiceFields fields = fieldsOf(s, dialog);
        const LRESULT index = calls.SendDlgItemMessageW(dialog, extraTextField, CB_GETCURSEL, 0, 0);
        if (index >= 0 && static_cast<std::size_t>(index) < s.texts.holeNotes.size()) {
          fields.extraText = s.texts.holeNotes[static_cast<std::size_t>(index)];
        }
        showView(s, dialog, fields);
      } else if (code == CBN_EDITCHANGE) {
        showView(s, dialog, fieldsOf(s, dialog));
      }
      return;
    case toleranceField:
    case countField:
      if (code == EN_CHANGE) {
        showView(s, dialog, fieldsOf(s, dialog));
      }
      return;
    default:
      if (id >= firstForm && id < firstForm + 4 && code == BN_CLICKED) {
        showView(s, dialog, fieldsOf(s, dialog));
      }
      return;
  }
}

// No exception may pass through the system's frames: one is kept and thrown
// again once the window is closed.
INT_PTR CALLBACK dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (session == nullptr || session->done) {
    return FALSE;
  }
  Session& s = *session;
  try {
    switch (message) {
      case WM_INITDIALOG:
        initialise(s, dialog);
        return TRUE;  // the focus to the tolerance field
      case WM_COMMAND:
        onCommand(s, dialog, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
      case WM_CTLCOLORSTATIC:
        // A typed mistake in the colour of an error.
        if (reinterpret_cast<HWND>(lParam) == s.calls.GetDlgItem(dialog, mistakeDetail)) {
          const HDC context = reinterpret_cast<HDC>(wParam);
          s.calls.SetTextColor(context, RGB(192, 0, 0));
          s.calls.SetBkColor(context, s.calls.GetSysColor(COLOR_BTNFACE));
          return reinterpret_cast<INT_PTR>(s.calls.GetSysColorBrush(COLOR_BTNFACE));
        }
        return FALSE;
      default:
        return FALSE;
    }
  } catch (...) {
    s.fault = std::current_exception();
    s.done = true;
    return TRUE;
  }
}

// The system's message font, and its size in points at the system's scaling.
std::pair<LOGFONTW, int> messageFont(const WindowCalls& calls) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!calls.SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    failForWantOfADesktop();
  }
  const HDC screen = calls.GetDC(nullptr);
  const int dpi = screen == nullptr ? 96 : calls.GetDeviceCaps(screen, LOGPIXELSY);
  if (screen != nullptr) {
    calls.ReleaseDC(nullptr, screen);
  }
  const LONG height = metrics.lfMessageFont.lfHeight;
  const int points = MulDiv(height < 0 ? -height : height, 72, dpi > 0 ? dpi : 96);
  return {metrics.lfMessageFont, points > 0 ? points : 9};
}

// Centred on the owner, else on the monitor, and kept inside the monitor's
// work area.
void placeWindow(const WindowCalls& calls, HWND dialog, HWND owner) {
  RECT window{};
  calls.GetWindowRect(dialog, &window);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  calls.GetMonitorInfoW(
      calls.MonitorFromWindow(owner != nullptr ? owner : dialog, MONITOR_DEFAULTTONEAREST),
      &monitor);
  RECT around = monitor.rcWork;
  if (owner != nullptr) {
    calls.GetWindowRect(owner, &around);
  }
  const LONG width = window.right - window.left;
  const LONG height = window.bottom - window.top;
  LONG x = (around.left + around.right - width) / 2;
  LONG y = (around.top + around.bottom - height) / 2;
  const RECT& work = monitor.rcWork;
  x = x + width > work.right ? work.right - width : x;
  y = y + height > work.bottom ? work.bottom - height : y;
  x = x < work.left ? work.left : x;
  y = y < work.top ? work.top : y;
  calls.SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The controls in the system's visual style while the window is made and
// shown: the common controls of version 6, which the manifest resource 101
// of choice_window.rc asks for. As the program's own manifest it would load
// them at every start. Without it the controls are drawn plainly.
class VisualStyle {
 public:
  VisualStyle() {
    ACTCTXW manifest{};
    manifest.cbSize = sizeof manifest;
    manifest.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    manifest.hModule = GetModuleHandleW(nullptr);
    manifest.lpResourceName = reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(101));
    context_ = CreateActCtxW(&manifest);
    active_ = context_ != INVALID_HANDLE_VALUE && ActivateActCtx(context_, &cookie_);
  }
  VisualStyle(const VisualStyle&) = delete;
  VisualStyle& operator=(const VisualStyle&) = delete;
  ~VisualStyle() {
    if (active_) {
      DeactivateActCtx(0, cookie_);
    }
    if (context_ != INVALID_HANDLE_VALUE) {
      ReleaseActCtx(context_);
    }
  }

 private:
  HANDLE context_ = INVALID_HANDLE_VALUE;
  ULONG_PTR cookie_ = 0;
  bool active_ = false;
};

// Set now, not in a manifest: only this run has a window to scale.
void becomeDpiAware(const WindowCalls& calls) {
  const auto perMonitorV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
  if (calls.setDpiAwarenessContext == nullptr || !calls.setDpiAwarenessContext(perMonitorV2)) {
    calls.SetProcessDPIAware();
  }
}

// The host's window, in front while it waits for diadim; none when the
// desktop, the shell or a hidden window is in front. It is not disabled, as
// a modal dialog's owner in the same program would be: a diadim ended from
// outside would leave it so.
HWND ownerInFront(const WindowCalls& calls) {
  const HWND front = calls.GetForegroundWindow();
  return front == calls.GetDesktopWindow() || front == calls.GetShellWindow() ||
                 !calls.IsWindowVisible(front) || calls.IsIconic(front)
             ? nullptr
             : front;
}

}  // namespace

std::optional<ChoiceFields> askChoice(
    const ChoiceWindowTexts& texts, const ChoiceFields& initial,
    const std::function<ChoiceView(const ChoiceFields&)>& viewOf) {
  const std::optional<WindowCalls> loaded = loadWindowCalls();
  if (!loaded || !onAVisibleDesktop(*loaded)) {
    failForWantOfADesktop();
  }
  const WindowCalls& calls = *loaded;
  becomeDpiAware(calls);
  const HWND owner = ownerInFront(calls);
  const auto [font, points] = messageFont(calls);
  const DialogTemplate layout(texts, font, points);

  const VisualStyle style;
  Session s{calls, texts, initial, viewOf};
  session = &s;
  const HWND dialog = calls.CreateDialogIndirectParamW(GetModuleHandleW(nullptr), layout.data(),
                                                       owner, dialogProcedure, 0);
  if (dialog == nullptr) {
    session = nullptr;
    if (s.fault) {
      std::rethrow_exception(s.fault);
    }
    failForWantOfADesktop();
  }
  // Placed twice: a move to a monitor of another scaling resizes it.
  placeWindow(calls, dialog, owner);
  placeWindow(calls, dialog, owner);
  calls.ShowWindow(dialog, SW_SHOW);
  calls.SetForegroundWindow(dialog);
  calls.SendMessageW(dialog, WM_NEXTDLGCTL,
                     reinterpret_cast<WPARAM>(calls.GetDlgItem(dialog, toleranceField)), TRUE);

  MSG message{};
  while (!s.done && calls.GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!calls.IsDialogMessageW(dialog, &message)) {
      calls.TranslateMessage(&message);
      calls.DispatchMessageW(&message);
    }
  }
  calls.DestroyWindow(dialog);
  session = nullptr;
  if (s.fault) {
    std::rethrow_exception(s.fault);
  }
  return s.chosen;
}

}  // namespace diadim
