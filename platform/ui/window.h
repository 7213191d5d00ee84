#pragma once
// The window system: window handles, messages and their dispatch, dialogs
// built from dialog templates, deferred moves, screen metrics, message boxes,
// finding top-level windows and the message loop's end.
//
// Sections: handles and parameters; messages; dialog procedures; windows;
// dialogs; deferred moves; screen; top-level windows; message boxes; painting.
//
// A dialog procedure answers each message TRUE (handled) or FALSE (left to
// the platform's default handling), in the message/wParam/lParam form of the
// device. Texts are zero-terminated UTF-16. Every call is safe with a handle
// that names no window: it fails or answers 0.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace platform {

// ---- Handles and parameters -------------------------------------------------

// An opaque handle value; 0 names nothing. Window handle values are even, so
// a caller may pass one with its lowest bit set where the platform asks for it.
template <typename Tag>
struct Handle {
  uintptr_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(Handle, Handle) = default;
};

using WindowHandle = Handle<struct WindowTag>;
using MenuHandle = Handle<struct MenuTag>;
using ImageHandle = Handle<struct ImageTag>;  // an icon or a bitmap
using ModuleHandle = Handle<struct ModuleTag>;
using ResourceHandle = Handle<struct ResourceTag>;

using WParam = uintptr_t;
using LParam = intptr_t;
using LResult = intptr_t;

constexpr uint16_t LowWord(uintptr_t value) { return static_cast<uint16_t>(value & 0xFFFF); }
constexpr uint16_t HighWord(uintptr_t value) { return static_cast<uint16_t>((value >> 16) & 0xFFFF); }
constexpr WParam MakeWParam(uint16_t low, uint16_t high) { return WParam{low} | (WParam{high} << 16); }
constexpr LParam MakeLParam(uint16_t low, uint16_t high) {
  return static_cast<LParam>(static_cast<uint32_t>(low) | (static_cast<uint32_t>(high) << 16));
}

// Pointers travel in an LParam as the device passes them.
template <typename T>
LParam PointerParam(T* pointer) {
  return reinterpret_cast<LParam>(pointer);
}
template <typename T>
T* ParamPointer(LParam param) {
  return reinterpret_cast<T*>(param);
}

struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// ---- Messages ---------------------------------------------------------------

inline constexpr uint32_t kWmSize = 0x0005;     // wParam 0; lParam: client width (low), height (high)
inline constexpr uint32_t kWmSetText = 0x000C;  // lParam: the text
inline constexpr uint32_t kWmGetText = 0x000D;  // wParam: capacity; lParam: buffer; result: units copied
inline constexpr uint32_t kWmGetTextLength = 0x000E;
inline constexpr uint32_t kWmPaint = 0x000F;
inline constexpr uint32_t kWmClose = 0x0010;
inline constexpr uint32_t kWmNotify = 0x004E;      // wParam: control id; lParam: NotifyHeader*
inline constexpr uint32_t kWmInitDialog = 0x0110;  // lParam: the creation parameter
inline constexpr uint32_t kWmCommand = 0x0111;     // wParam: id (low), notification code (high); lParam: control
inline constexpr uint32_t kWmUser = 0x0400;

// Commands of the dialog frame.
inline constexpr uint16_t kIdOk = 1;      // the Done/OK button of the title bar
inline constexpr uint16_t kIdCancel = 2;  // a close message left to the platform

// The head of every WM_NOTIFY parameter block.
struct NotifyHeader {
  WindowHandle from;  // the control
  uintptr_t idFrom = 0;
  int32_t code = 0;
};

// ---- Dialog procedures ------------------------------------------------------

// Answers true when it handled the message.
using DialogProcedure = bool (*)(WindowHandle dialog, uint32_t message, WParam wParam, LParam lParam);

// ---- Windows ----------------------------------------------------------------

// Window styles (GWL_STYLE).
inline constexpr uint32_t kWsPopup = 0x80000000;
inline constexpr uint32_t kWsChild = 0x40000000;
inline constexpr uint32_t kWsVisible = 0x10000000;
inline constexpr uint32_t kWsDisabled = 0x08000000;
inline constexpr uint32_t kWsCaption = 0x00C00000;
inline constexpr uint32_t kWsBorder = 0x00800000;
inline constexpr uint32_t kWsVScroll = 0x00200000;
inline constexpr uint32_t kWsHScroll = 0x00100000;
inline constexpr uint32_t kWsSysMenu = 0x00080000;
inline constexpr uint32_t kWsGroup = 0x00020000;
inline constexpr uint32_t kWsTabStop = 0x00010000;

inline constexpr int kGwlStyle = -16;
inline constexpr int kGwlExStyle = -20;

inline constexpr int kSwHide = 0;
inline constexpr int kSwShow = 5;

LResult SendMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam);
LResult SendDlgItemMessage(WindowHandle dialog, int id, uint32_t message, WParam wParam, LParam lParam);

// The dialog's control with that identifier (compared as 16 bits, so -1 finds
// a control without one), or none.
WindowHandle GetDlgItem(WindowHandle dialog, int id);
int GetDlgCtrlID(WindowHandle window);

bool SetWindowText(WindowHandle window, const char16_t* text);
// Copies at most capacity - 1 units and a terminator; the number copied.
int GetWindowText(WindowHandle window, char16_t* buffer, int capacity);
bool SetDlgItemText(WindowHandle dialog, int id, const char16_t* text);
int GetDlgItemText(WindowHandle dialog, int id, char16_t* buffer, int capacity);

// Enables or disables input; answers whether the window was disabled before.
bool EnableWindow(WindowHandle window, bool enable);
bool IsWindowEnabled(WindowHandle window);
// Answers whether the window was visible before.
bool ShowWindow(WindowHandle window, int command);
bool IsWindowVisible(WindowHandle window);

// The style words. Setting GWL_STYLE changes how a window looks, never
// whether it is visible or enabled (ShowWindow and EnableWindow do that).
// Both answer the previous value (0 for no window).
int32_t SetWindowLong(WindowHandle window, int index, int32_t value);
int32_t GetWindowLong(WindowHandle window, int index);

// Repaints the window at once (sends it WM_PAINT).
bool UpdateWindow(WindowHandle window);

// ---- Dialogs ----------------------------------------------------------------

// The dialog template's style bit for a point size and font name after the title.
inline constexpr uint32_t kDsSetFont = 0x40;
inline constexpr uint32_t kDsModalFrame = 0x80;

// Creates a dialog from a dialog template in the standard layout (the bytes of
// a dialog resource), sends it WM_INITDIALOG with `initParam`, and runs it as a
// modal dialog owned by `owner` until it ends. Answers the value passed to
// EndDialog, or -1 when the dialog cannot be created. Dialogs nest.
intptr_t DialogBoxIndirectParam(ModuleHandle instance, std::span<const std::byte> dialogTemplate, WindowHandle owner,
                                DialogProcedure procedure, LParam initParam);

// Ends a modal dialog with `result` once its procedure returns.
bool EndDialog(WindowHandle dialog, intptr_t result);

// A value the dialog's procedure keeps with its window (typically what its
// creation parameter pointed to), 0 until set. Setting answers the value
// before; both answer 0 for a window that is no dialog.
LParam SetDialogUserData(WindowHandle dialog, LParam value);
LParam GetDialogUserData(WindowHandle dialog);

// The module whose template the dialog was made from (the instance given to
// DialogBoxIndirectParam); none for a window that is no dialog.
ModuleHandle GetDialogModule(WindowHandle dialog);

// Dialog units to pixels for this dialog's font, each side on its own.
bool MapDialogRect(WindowHandle dialog, Rect& rect);

// Makes the Windows CE common controls (list view, date picker) available.
// They always are here; kept for the callers that start them.
void InitCommonControls();

// ---- Deferred moves (BeginDeferWindowPos, DeferWindowPos, EndDeferWindowPos) --

inline constexpr uint32_t kSwpNoZOrder = 0x0004;
inline constexpr uint32_t kSwpNoActivate = 0x0010;

struct DeferredMovesState;

// A set of window moves performed together. Moves not yet performed when the
// object goes out of scope are dropped.
class DeferredWindowMoves {
 public:
  // IsOpen() is false when the set cannot be made (a negative count).
  static DeferredWindowMoves Begin(int count);

  // Adds a move of `window` to (x, y) with size (width, height); false when the
  // window is not a window or the size is negative. The others stay.
  bool Defer(WindowHandle window, int x, int y, int width, int height, uint32_t flags);

  // Performs every deferred move; false when the set is not open.
  bool End();

  bool IsOpen() const { return state_ != nullptr; }

  DeferredWindowMoves();
  DeferredWindowMoves(DeferredWindowMoves&&) noexcept;
  DeferredWindowMoves& operator=(DeferredWindowMoves&&) noexcept;
  ~DeferredWindowMoves();

 private:
  std::unique_ptr<DeferredMovesState> state_;
};

// ---- Screen -----------------------------------------------------------------

inline constexpr int kSmCxScreen = 0;
inline constexpr int kSmCyScreen = 1;

int GetSystemMetrics(int index);

// ---- Top-level windows and the message loop ---------------------------------

// The first top-level window, frontmost first, whose class and title match;
// a null argument matches any. Windows of other programs on the same device
// are found too.
WindowHandle FindWindow(const char16_t* className, const char16_t* title);

// Brings a top-level window to the front. With the lowest bit of the handle
// set, the windows it owns (an open dialog) come to the front with it.
bool SetForegroundWindow(WindowHandle window);

// Ends every running modal loop; the process's main dialog call returns.
void PostQuitMessage(int exitCode);

// ---- Message boxes ----------------------------------------------------------

inline constexpr uint32_t kMbOk = 0x00;
inline constexpr uint32_t kMbIconError = 0x10;
inline constexpr uint32_t kMbIconExclamation = 0x30;
inline constexpr uint32_t kMbIconInformation = 0x40;

// Shows a message box owned by `owner` and waits for it; the button pressed (kIdOk).
int MessageBox(WindowHandle owner, const char16_t* text, const char16_t* caption, uint32_t type);

// ---- Painting ---------------------------------------------------------------

struct PaintInfo {
  Rect paint;  // the part of the client area to paint
};

// Begin and end of a WM_PAINT; nothing is drawn by the program.
bool BeginPaint(WindowHandle window, PaintInfo& info);
bool EndPaint(WindowHandle window, const PaintInfo& info);

}  // namespace platform
