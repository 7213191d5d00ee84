/*
 * Gives the compiled resources and the program's code one shared set of numbers, with no run-time
 * state. A number has meaning only together with its kind: the uniqueness check looks at type and
 * number within one edition, so dialog template 105 and menu 105 can stand side by side. Control
 * numbers repeat from dialog to dialog, 1004 in five of them, so a control is identified by its
 * dialog and its number. A changed value reaches both the resource table and the code, so both
 * must be rebuilt from the same header.
 */
#pragma once
// The numbers of the program's resources: dialog templates, controls,
// commands, menus, the menu bar and strings. Named once, here; the resource
// sources (resources/*.vfr) use these names too, and the resource compiler
// reads them from this file, so every definition stays on one line of the
// form `inline constexpr uint16_t kName = number;`.

#include <cstdint>

// ---- Dialog templates: square, portrait, landscape --------------------------

inline constexpr uint16_t kTemplateMainSquare = 137;
// The three shapes have no common spacing: main is 137, 108, 127, while About is 120, 119, 118.
// Choose a template by its name, not by adding an offset to the square one.
inline constexpr uint16_t kTemplateMainPortrait = 108;
inline constexpr uint16_t kTemplateMainLandscape = 127;
inline constexpr uint16_t kTemplateAboutSquare = 120;
inline constexpr uint16_t kTemplateAboutPortrait = 119;
inline constexpr uint16_t kTemplateAboutLandscape = 118;
inline constexpr uint16_t kTemplateResetSquare = 134;
inline constexpr uint16_t kTemplateResetPortrait = 105;
inline constexpr uint16_t kTemplateResetLandscape = 124;
inline constexpr uint16_t kTemplateFileOptionsSquare = 136;
inline constexpr uint16_t kTemplateFileOptionsPortrait = 117;
inline constexpr uint16_t kTemplateFileOptionsLandscape = 126;
inline constexpr uint16_t kTemplateTaskOptionsSquare = 141;
inline constexpr uint16_t kTemplateTaskOptionsPortrait = 110;
inline constexpr uint16_t kTemplateTaskOptionsLandscape = 131;
inline constexpr uint16_t kTemplateAppointmentOptionsSquare = 132;
inline constexpr uint16_t kTemplateAppointmentOptionsPortrait = 109;
inline constexpr uint16_t kTemplateAppointmentOptionsLandscape = 122;
inline constexpr uint16_t kTemplateContactOptionsSquare = 133;
inline constexpr uint16_t kTemplateContactOptionsPortrait = 107;
inline constexpr uint16_t kTemplateContactOptionsLandscape = 123;
inline constexpr uint16_t kTemplateEmailOptionsSquare = 135;
inline constexpr uint16_t kTemplateEmailOptionsPortrait = 112;
inline constexpr uint16_t kTemplateEmailOptionsLandscape = 125;
inline constexpr uint16_t kTemplateSmsOptionsSquare = 140;
inline constexpr uint16_t kTemplateSmsOptionsPortrait = 111;
inline constexpr uint16_t kTemplateSmsOptionsLandscape = 130;
inline constexpr uint16_t kTemplateCallOptionsSquare = 169;
inline constexpr uint16_t kTemplateCallOptionsPortrait = 168;
inline constexpr uint16_t kTemplateCallOptionsLandscape = 167;
inline constexpr uint16_t kTemplateViewerSquare = 149;
inline constexpr uint16_t kTemplateViewerPortrait = 148;
inline constexpr uint16_t kTemplateViewerLandscape = 147;

// ---- Menus, the menu bar and strings ----------------------------------------

inline constexpr uint16_t kMenuMain = 102;     // the "Menu" popup
inline constexpr uint16_t kMenuConfirm = 105;  // soft keys "YES" and "NO"
inline constexpr uint16_t kMenuDone = 118;     // soft key "Done"
// Shares 102 with kMenuMain; the resource type keeps the bar and the popup apart.
inline constexpr uint16_t kMenuBarMain = 102;  // "Go" and "Menu" over menu 102
inline constexpr uint16_t kStringGo = 104;
// Lies inside the span of the 400xx commands, but no command here uses 40009.
inline constexpr uint16_t kStringMenu = 40009;

// ---- Commands ---------------------------------------------------------------

inline constexpr uint16_t kCommandGo = 40013;
inline constexpr uint16_t kCommandMenuKey = 40006;  // the "Menu" soft key, which opens the popup
inline constexpr uint16_t kCommandOptions = 40012;  // the greyed "Options" entry
inline constexpr uint16_t kCommandDefaultOptions = 40011;
inline constexpr uint16_t kCommandAbout = 40004;
// Equal to kCommandMenuKey, so the number alone does not tell the two apart, and both names as
// case labels of one switch would not compile.
inline constexpr uint16_t kCommandUserManual = 40006;
inline constexpr uint16_t kCommandYes = 40014;
inline constexpr uint16_t kCommandNo = 40018;
inline constexpr uint16_t kCommandDone = 40020;
// The seven option commands run from 12 to 18 without a gap, in a different order from the option
// templates above: contact is 16, the fifth here, but its templates come fourth. An index taken
// from one order does not fit the other.
inline constexpr uint16_t kCommandFileOption = 12;
inline constexpr uint16_t kCommandSmsOption = 13;
inline constexpr uint16_t kCommandTasksOption = 14;
inline constexpr uint16_t kCommandAppointmentOption = 15;
inline constexpr uint16_t kCommandContactOption = 16;
inline constexpr uint16_t kCommandPhoneCallOption = 17;
inline constexpr uint16_t kCommandEmailOption = 18;

// ---- Controls ---------------------------------------------------------------

inline constexpr uint16_t kControlNone = 65535;  // a label without a number

// Main search dialog.
inline constexpr uint16_t kMainFindLabel = 1005;
inline constexpr uint16_t kMainFindBox = 1041;
inline constexpr uint16_t kMainTypeLabel = 1007;
inline constexpr uint16_t kMainTypeList = 1062;
inline constexpr uint16_t kMainMatchCase = 1017;
inline constexpr uint16_t kMainResultList = 1051;

// "Default options" confirmation.
inline constexpr uint16_t kResetTitle = 1042;
inline constexpr uint16_t kResetQuestion = 1043;

// File options.
inline constexpr uint16_t kFileAll = 1133;
inline constexpr uint16_t kFileWord = 1004;
inline constexpr uint16_t kFileExcel = 1064;
inline constexpr uint16_t kFilePowerPoint = 1065;
inline constexpr uint16_t kFilePhoto = 1066;
// One flag, fileVideoMusic, covers both kinds in the file name search; the ending picks the label,
// .avi giving "Video" and .mp3 "Music".
inline constexpr uint16_t kFileVideoMusic = 1067;
// The search tries the typed ending last, after the named groups and All Files. When All Files is
// on, the walk sets fileTyped to 0.
inline constexpr uint16_t kFileTyped = 1134;
// At most 9 units of the typed ending are used, and it needs no dot: "xt" accepts "notes.txt",
// which is then labelled "txt" from its path.
inline constexpr uint16_t kFileTypedExt = 1006;

// Task options.
inline constexpr uint16_t kTaskText = 1040;

// Appointment options.
inline constexpr uint16_t kAppointmentLabel = 1047;
inline constexpr uint16_t kAppointmentText = 1004;
inline constexpr uint16_t kAppointmentDateFilter = 1018;
inline constexpr uint16_t kAppointmentDateDirection = 1081;
// The date controls have no fixed distance from their filter box: 1018 to 1136 here, 1055 to 1137
// for email and 1050 to 1086 for SMS. Shared date code needs each number passed in.
inline constexpr uint16_t kAppointmentDate = 1136;

// Contact options.
inline constexpr uint16_t kContactLabel = 1044;
inline constexpr uint16_t kContactPersonal = 1045;
inline constexpr uint16_t kContactHome = 1046;
inline constexpr uint16_t kContactWork = 1020;
inline constexpr uint16_t kContactEmailWeb = 1021;
inline constexpr uint16_t kContactNotes = 1022;
inline constexpr uint16_t kContactCategories = 1023;

// Email options.
inline constexpr uint16_t kMailSender = 1004;
inline constexpr uint16_t kMailRecipients = 1052;
inline constexpr uint16_t kMailSubject = 1053;
inline constexpr uint16_t kMailContent = 1054;
inline constexpr uint16_t kMailDateFilter = 1055;
inline constexpr uint16_t kMailDateDirection = 1082;
inline constexpr uint16_t kMailDate = 1137;

// SMS options.
inline constexpr uint16_t kSmsLabel = 1048;
inline constexpr uint16_t kSmsSender = 1004;
inline constexpr uint16_t kSmsContent = 1049;
inline constexpr uint16_t kSmsDateFilter = 1050;
inline constexpr uint16_t kSmsDateDirection = 1070;
inline constexpr uint16_t kSmsDate = 1086;

// Call-log options.
inline constexpr uint16_t kCallLabel = 1004;
// 1005 to 1007 also number labels and fields of other dialogs, such as kMainFindLabel and
// kAboutName.
inline constexpr uint16_t kCallMissed = 1005;
inline constexpr uint16_t kCallIncoming = 1006;
inline constexpr uint16_t kCallOutgoing = 1007;

// About.
inline constexpr uint16_t kAboutName = 1006;
inline constexpr uint16_t kAboutVersion = 1007;
inline constexpr uint16_t kAboutBuild = 1008;
inline constexpr uint16_t kAboutWelcome = 1009;
inline constexpr uint16_t kAboutDescription = 1010;

// Message viewer.
inline constexpr uint16_t kViewerFromLabel = 1138;
// Same number as kMailSubject, which belongs to the email options.
inline constexpr uint16_t kViewerSubjectLabel = 1053;
inline constexpr uint16_t kViewerSender = 1142;
inline constexpr uint16_t kViewerSubject = 1014;
inline constexpr uint16_t kViewerTimeLabel = 1143;
inline constexpr uint16_t kViewerTime = 1144;
inline constexpr uint16_t kViewerBody = 1139;
// The lowest control number. Controls run from 1002 to 1144, apart from kControlNone, and so stay
// clear of the commands at 12 to 18 and from 40004 up; a new control should keep that gap if one
// handler receives both.
inline constexpr uint16_t kViewerAttachments = 1002;
