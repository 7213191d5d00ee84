#pragma once
// The controls of dialogs and the messages they answer: static texts,
// buttons and check boxes, edit boxes, drop-down list combo boxes, list
// boxes, list views and date pickers. Notifications reach the dialog as
// WM_COMMAND (button, edit, combo box, list box) or WM_NOTIFY (list view,
// date picker).

#include <cstdint>

#include "platform/time.h"
#include "platform/ui/window.h"

namespace platform {

// Classes of dialog template entries given by number.
inline constexpr uint16_t kClassButton = 0x0080;
inline constexpr uint16_t kClassEdit = 0x0081;
inline constexpr uint16_t kClassStatic = 0x0082;
inline constexpr uint16_t kClassListBox = 0x0083;
inline constexpr uint16_t kClassScrollBar = 0x0084;
inline constexpr uint16_t kClassComboBox = 0x0085;

// Classes given by name.
inline constexpr char16_t kClassListView[] = u"SysListView32";
inline constexpr char16_t kClassDatePicker[] = u"SysDateTimePick32";

// The identifier of a control that has none.
inline constexpr uint16_t kNoControlId = 0xFFFF;

// ---- Static texts -----------------------------------------------------------

inline constexpr uint32_t kSsLeft = 0x00;
inline constexpr uint32_t kSsCenter = 0x01;
inline constexpr uint32_t kSsRight = 0x02;
inline constexpr uint32_t kSsIcon = 0x03;    // style & 3 == 3: the title is an icon's number
inline constexpr uint32_t kSsBitmap = 0x0E;  // style & 0x0E == 0x0E: a bitmap's number

// Pictures of statics and buttons (wParam: kImageIcon or kImageBitmap).
inline constexpr uint32_t kStmSetImage = 0x0172;  // lParam: the image; result: the previous one
inline constexpr uint32_t kStmGetImage = 0x0173;
inline constexpr uint32_t kImageBitmap = 0;
inline constexpr uint32_t kImageIcon = 1;

// ---- Buttons and check boxes ------------------------------------------------

inline constexpr uint32_t kBsPushButton = 0x0000;
inline constexpr uint32_t kBsDefPushButton = 0x0001;
inline constexpr uint32_t kBsCheckBox = 0x0002;
inline constexpr uint32_t kBsAutoCheckBox = 0x0003;  // toggles itself when tapped
inline constexpr uint32_t kBsTypeMask = 0x000F;
inline constexpr uint32_t kBsLeft = 0x0100;
inline constexpr uint32_t kBsTop = 0x0400;
inline constexpr uint32_t kBsMultiLine = 0x2000;

inline constexpr uint32_t kBmGetCheck = 0x00F0;
inline constexpr uint32_t kBmSetCheck = 0x00F1;  // wParam: kBstChecked or kBstUnchecked
inline constexpr uint32_t kBstUnchecked = 0;
inline constexpr uint32_t kBstChecked = 1;

inline constexpr uint16_t kBnClicked = 0;

// ---- Edit boxes -------------------------------------------------------------

inline constexpr uint32_t kEsLeft = 0x0000;
inline constexpr uint32_t kEsMultiLine = 0x0004;
inline constexpr uint32_t kEsAutoVScroll = 0x0040;
inline constexpr uint32_t kEsAutoHScroll = 0x0080;
inline constexpr uint32_t kEsReadOnly = 0x0800;
inline constexpr uint32_t kEsWantReturn = 0x1000;

inline constexpr uint32_t kEmGetSel = 0x00B0;  // result: start (low), end (high)
inline constexpr uint32_t kEmSetSel = 0x00B1;  // wParam: start; lParam: end; -1 for the end of the text
inline constexpr uint32_t kEmLimitText = 0x00C5;
inline constexpr uint32_t kEmSetReadOnly = 0x00CF;

// Sent after the text changed and before the change shows; then kEnChange.
inline constexpr uint16_t kEnUpdate = 0x0400;
inline constexpr uint16_t kEnChange = 0x0300;

// ---- Drop-down list combo boxes ---------------------------------------------

inline constexpr uint32_t kCbsDropDownList = 0x0003;

inline constexpr uint32_t kCbAddString = 0x0143;     // lParam: text; result: position
inline constexpr uint32_t kCbDeleteString = 0x0144;  // wParam: position; result: entries left
inline constexpr uint32_t kCbGetCount = 0x0146;
inline constexpr uint32_t kCbGetCurSel = 0x0147;  // result: position or kCbErr
inline constexpr uint32_t kCbGetLbText = 0x0148;  // wParam: position; lParam: buffer
inline constexpr uint32_t kCbGetLbTextLen = 0x0149;
inline constexpr uint32_t kCbInsertString = 0x014A;  // wParam: position (-1: the end); lParam: text
inline constexpr uint32_t kCbResetContent = 0x014B;
inline constexpr uint32_t kCbSetCurSel = 0x014E;  // wParam: position (-1: none); result: it or kCbErr
inline constexpr LResult kCbErr = -1;

inline constexpr uint16_t kCbnSelChange = 1;

// ---- List boxes -------------------------------------------------------------

inline constexpr uint32_t kLbsNotify = 0x0001;

inline constexpr uint32_t kLbAddString = 0x0180;
inline constexpr uint32_t kLbInsertString = 0x0181;
inline constexpr uint32_t kLbDeleteString = 0x0182;
inline constexpr uint32_t kLbResetContent = 0x0184;
inline constexpr uint32_t kLbSetCurSel = 0x0186;
inline constexpr uint32_t kLbGetCurSel = 0x0188;
inline constexpr uint32_t kLbGetText = 0x0189;
inline constexpr uint32_t kLbGetTextLen = 0x018A;
inline constexpr uint32_t kLbGetCount = 0x018B;
inline constexpr LResult kLbErr = -1;

inline constexpr uint16_t kLbnSelChange = 1;

// ---- List views -------------------------------------------------------------

inline constexpr uint32_t kLvsReport = 0x0001;
inline constexpr uint32_t kLvsList = 0x0003;
inline constexpr uint32_t kLvsTypeMask = 0x0003;
inline constexpr uint32_t kLvsSingleSel = 0x0004;
inline constexpr uint32_t kLvsShowSelAlways = 0x0008;
inline constexpr uint32_t kLvsSortAscending = 0x0010;

inline constexpr uint32_t kLvsExFullRowSelect = 0x0020;

inline constexpr uint32_t kLvmGetItemCount = 0x1004;
inline constexpr uint32_t kLvmDeleteItem = 0x1008;
inline constexpr uint32_t kLvmDeleteAllItems = 0x1009;
inline constexpr uint32_t kLvmGetNextItem = 0x100C;
inline constexpr uint32_t kLvmSetItemState = 0x102B;      // wParam: row; lParam: ListViewItem* (state, stateMask)
inline constexpr uint32_t kLvmSetItemCount = 0x102F;      // wParam: the number of rows about to come
inline constexpr uint32_t kLvmSetExtendedStyle = 0x1036;  // wParam: mask (0: all); lParam: the style
inline constexpr uint32_t kLvmGetExtendedStyle = 0x1037;
inline constexpr uint32_t kLvmGetSelectionMark = 0x1042;  // result: row or -1
inline constexpr uint32_t kLvmSetSelectionMark = 0x1043;  // lParam: row; result: the previous mark
inline constexpr uint32_t kLvmInsertItem = 0x104D;        // lParam: ListViewItem*; result: row or -1
inline constexpr uint32_t kLvmInsertColumn = 0x1061;      // wParam: position; lParam: ListViewColumn*
inline constexpr uint32_t kLvmGetItemText = 0x1073;       // wParam: row; lParam: ListViewItem* (subItem, text)
inline constexpr uint32_t kLvmSetItemText = 0x1074;       // wParam: row; lParam: ListViewItem* (subItem, text)

inline constexpr uint32_t kLvcfFormat = 0x0001;
inline constexpr uint32_t kLvcfWidth = 0x0002;
inline constexpr uint32_t kLvcfText = 0x0004;
inline constexpr uint32_t kLvcfSubItem = 0x0008;
inline constexpr int32_t kLvcfmtLeft = 0;

inline constexpr uint32_t kLvifText = 0x0001;
inline constexpr uint32_t kLvifImage = 0x0002;
inline constexpr uint32_t kLvifParam = 0x0004;
inline constexpr uint32_t kLvifState = 0x0008;

inline constexpr uint32_t kLvisFocused = 0x0001;
inline constexpr uint32_t kLvisSelected = 0x0002;

inline constexpr uint32_t kLvniSelected = 0x0002;

struct ListViewColumn {
  uint32_t mask = 0;   // kLvcf* bits saying which fields count
  int32_t format = 0;  // kLvcfmtLeft
  int32_t width = 0;   // pixels
  const char16_t* text = nullptr;
  int32_t textCapacity = 0;
  int32_t subItem = 0;
};

struct ListViewItem {
  uint32_t mask = 0;  // kLvif* bits saying which fields count
  int32_t item = 0;   // row
  int32_t subItem = 0;
  uint32_t state = 0;
  uint32_t stateMask = 0;
  char16_t* text = nullptr;  // read for inserting and setting, written for getting
  int32_t textCapacity = 0;
  int32_t image = 0;
  LParam param = 0;
};

inline constexpr int32_t kNmClick = -2;
inline constexpr int32_t kLvnKeyDown = -155;

// NM_CLICK from a list view.
struct ItemActivate {
  NotifyHeader header;
  int32_t item = -1;  // the row tapped, -1 for none
  int32_t subItem = 0;
};

// LVN_KEYDOWN: sent before the list acts on the key.
struct ListViewKeyDown {
  NotifyHeader header;
  uint16_t virtualKey = 0;
  uint32_t flags = 0;
};

inline constexpr uint16_t kVkReturn = 13;
inline constexpr uint16_t kVkUp = 38;
inline constexpr uint16_t kVkDown = 40;

// ---- Date pickers -----------------------------------------------------------

inline constexpr uint32_t kDtmGetSystemTime = 0x1001;  // lParam: SystemTime*; result: kGdtValid
inline constexpr uint32_t kDtmSetSystemTime = 0x1002;  // wParam: kGdtValid; lParam: SystemTime*
inline constexpr LResult kGdtValid = 0;
inline constexpr LResult kGdtNone = 1;
inline constexpr LResult kGdtError = -1;

inline constexpr int32_t kDtnDateTimeChange = -759;

struct DateTimeChange {
  NotifyHeader header;
  uint32_t flags = 0;  // kGdtValid
  SystemTime time;
};

}  // namespace platform
