/*
 * Defines two plain records that LoadOptions and SaveOptions copy to and from disk as raw bytes,
 * and pins their layout with compile-time checks. core/edition.h picks one of them as
 * SearchOptions, and the searchers and dialogs use that name. The two differ in the order of their
 * groups as well as in the phone fields, so a file saved with one layout would load into the wrong
 * fields of the other. Adding, removing or moving a field likewise changes what existing files
 * mean.
 */
#pragma once
// The options record of each edition, byte for byte the layout of option.dat
// (raw little-endian, no header). Flags are 0 = off, 1 = on; a direction is
// 0 = "Before", 1 = "After"; a date is a calendar time of which only the day
// counts.

#include <bit>
#include <cstddef>
#include <cstdint>

#include "base/text.h"
#include "platform/time.h"

static_assert(std::endian::native == std::endian::little,
              "option.dat is the record's memory image on a little-endian machine");

// Thirty 4-byte integers (120 bytes), the 20-byte typed ending and three 16-byte dates make 188
// bytes with no padding, so every byte in the file belongs to a field.
struct SearchOptionsFinder {
  int32_t fileWord;            // File options: "Word"
  int32_t fileExcel;           // "Excel"
  int32_t filePowerPoint;      // "PowerPoint"
  int32_t filePhoto;           // "Photo(.bmp .JPEG .GIF)"
  int32_t fileVideoMusic;      // "Video/Music"
  int32_t fileAll;             // "All Files"
  int32_t fileTyped;           // "Enter file type(.doc, .bmp):"
  // Takes bytes 28 to 47: ten 16-bit units with the terminator and no room for a stored length.
  // ResetOptions leaves it alone, so a typed ending outlives a reset.
  FixedText<10> fileTypedExt;  // the typed ending, at most 9 units
  int32_t taskText;            // Task options: search the notes too
  int32_t mailSender;          // Email options
  int32_t mailRecipients;
  int32_t mailSubject;
  int32_t mailContent;
  int32_t mailDateFilter;
  int32_t mailDateDirection;
  SystemTime mailDate;
  int32_t apptText;  // Appointment options
  int32_t apptDateFilter;
  int32_t apptDateDirection;
  // The appointment dialog stores this only on Done with the date filter on; otherwise the earlier
  // day stays.
  SystemTime apptDate;
  int32_t contactPersonal;  // Contact options: the six field groups
  int32_t contactHome;
  int32_t contactWork;
  int32_t contactEmailWeb;
  int32_t contactNotes;
  int32_t contactCategories;
  // ResetPhoneOptions tests for this very name to learn whether the record has phone fields.
  // Renaming it here alone would still compile, but the call and SMS defaults would no longer be
  // set.
  int32_t callMissed;  // Call-log options: the three directions
  int32_t callIncoming;
  int32_t callOutgoing;
  int32_t smsSender;  // SMS options
  int32_t smsContent;
  int32_t smsDateFilter;
  int32_t smsDateDirection;
  SystemTime smsDate;
};

// Here the email group comes last instead of right after taskText, so mailSender sits at 116 and
// not at 52. Code must reach fields by name, never by an offset taken from the other record.
struct SearchOptionsLegacy {
  int32_t fileWord;
  int32_t fileExcel;
  int32_t filePowerPoint;
  int32_t filePhoto;
  int32_t fileVideoMusic;
  int32_t fileAll;
  int32_t fileTyped;
  FixedText<10> fileTypedExt;
  // Fills bytes 48 to 59, between the typed ending and taskText at 60. Removing it would shift
  // every later field by 12 bytes. Loading and saving the whole record carries its contents along.
  uint8_t reserved[12];  // never read or set by the program
  int32_t taskText;
  int32_t apptText;
  int32_t apptDateFilter;
  int32_t apptDateDirection;
  SystemTime apptDate;
  int32_t contactPersonal;
  int32_t contactHome;
  int32_t contactWork;
  int32_t contactEmailWeb;
  int32_t contactNotes;
  int32_t contactCategories;
  int32_t mailSender;
  int32_t mailRecipients;
  int32_t mailSubject;
  int32_t mailContent;
  int32_t mailDateFilter;
  int32_t mailDateDirection;
  SystemTime mailDate;
};

// Makes each check name its field when it fails, for example "SearchOptionsFinder.taskText moved".
#define FINDER_CHECK_OFFSET(record, field, offset) \
  static_assert(offsetof(record, field) == (offset), #record "." #field " moved")

// The last field starts at 172 and takes 16 bytes, which gives 188 and rules out padding at the
// end.
static_assert(sizeof(SearchOptionsFinder) == 188);
FINDER_CHECK_OFFSET(SearchOptionsFinder, fileWord, 0);
FINDER_CHECK_OFFSET(SearchOptionsFinder, fileExcel, 4);
FINDER_CHECK_OFFSET(SearchOptionsFinder, filePowerPoint, 8);
FINDER_CHECK_OFFSET(SearchOptionsFinder, filePhoto, 12);
FINDER_CHECK_OFFSET(SearchOptionsFinder, fileVideoMusic, 16);
FINDER_CHECK_OFFSET(SearchOptionsFinder, fileAll, 20);
FINDER_CHECK_OFFSET(SearchOptionsFinder, fileTyped, 24);
FINDER_CHECK_OFFSET(SearchOptionsFinder, fileTypedExt, 28);
FINDER_CHECK_OFFSET(SearchOptionsFinder, taskText, 48);
FINDER_CHECK_OFFSET(SearchOptionsFinder, mailSender, 52);
FINDER_CHECK_OFFSET(SearchOptionsFinder, mailRecipients, 56);
FINDER_CHECK_OFFSET(SearchOptionsFinder, mailSubject, 60);
FINDER_CHECK_OFFSET(SearchOptionsFinder, mailContent, 64);
FINDER_CHECK_OFFSET(SearchOptionsFinder, mailDateFilter, 68);
FINDER_CHECK_OFFSET(SearchOptionsFinder, mailDateDirection, 72);
FINDER_CHECK_OFFSET(SearchOptionsFinder, mailDate, 76);
FINDER_CHECK_OFFSET(SearchOptionsFinder, apptText, 92);
FINDER_CHECK_OFFSET(SearchOptionsFinder, apptDateFilter, 96);
FINDER_CHECK_OFFSET(SearchOptionsFinder, apptDateDirection, 100);
FINDER_CHECK_OFFSET(SearchOptionsFinder, apptDate, 104);
FINDER_CHECK_OFFSET(SearchOptionsFinder, contactPersonal, 120);
FINDER_CHECK_OFFSET(SearchOptionsFinder, contactHome, 124);
FINDER_CHECK_OFFSET(SearchOptionsFinder, contactWork, 128);
FINDER_CHECK_OFFSET(SearchOptionsFinder, contactEmailWeb, 132);
FINDER_CHECK_OFFSET(SearchOptionsFinder, contactNotes, 136);
FINDER_CHECK_OFFSET(SearchOptionsFinder, contactCategories, 140);
FINDER_CHECK_OFFSET(SearchOptionsFinder, callMissed, 144);
FINDER_CHECK_OFFSET(SearchOptionsFinder, callIncoming, 148);
FINDER_CHECK_OFFSET(SearchOptionsFinder, callOutgoing, 152);
FINDER_CHECK_OFFSET(SearchOptionsFinder, smsSender, 156);
FINDER_CHECK_OFFSET(SearchOptionsFinder, smsContent, 160);
FINDER_CHECK_OFFSET(SearchOptionsFinder, smsDateFilter, 164);
FINDER_CHECK_OFFSET(SearchOptionsFinder, smsDateDirection, 168);
FINDER_CHECK_OFFSET(SearchOptionsFinder, smsDate, 172);

// The five flags between fileWord and fileTyped have no checks of their own. They exactly fill
// bytes 4 to 23, so swapping two of them would still compile and silently exchange their stored
// values.
static_assert(sizeof(SearchOptionsLegacy) == 156);
FINDER_CHECK_OFFSET(SearchOptionsLegacy, fileWord, 0);
FINDER_CHECK_OFFSET(SearchOptionsLegacy, fileTyped, 24);
FINDER_CHECK_OFFSET(SearchOptionsLegacy, fileTypedExt, 28);
FINDER_CHECK_OFFSET(SearchOptionsLegacy, reserved, 48);
FINDER_CHECK_OFFSET(SearchOptionsLegacy, taskText, 60);
FINDER_CHECK_OFFSET(SearchOptionsLegacy, apptText, 64);
FINDER_CHECK_OFFSET(SearchOptionsLegacy, apptDateFilter, 68);
FINDER_CHECK_OFFSET(SearchOptionsLegacy, apptDateDirection, 72);
FINDER_CHECK_OFFSET(SearchOptionsLegacy, apptDate, 76);
FINDER_CHECK_OFFSET(SearchOptionsLegacy, contactPersonal, 92);
FINDER_CHECK_OFFSET(SearchOptionsLegacy, contactHome, 96);
FINDER_CHECK_OFFSET(SearchOptionsLegacy, contactWork, 100);
FINDER_CHECK_OFFSET(SearchOptionsLegacy, contactEmailWeb, 104);
FINDER_CHECK_OFFSET(SearchOptionsLegacy, contactNotes, 108);
FINDER_CHECK_OFFSET(SearchOptionsLegacy, contactCategories, 112);
FINDER_CHECK_OFFSET(SearchOptionsLegacy, mailSender, 116);
FINDER_CHECK_OFFSET(SearchOptionsLegacy, mailRecipients, 120);
FINDER_CHECK_OFFSET(SearchOptionsLegacy, mailSubject, 124);
FINDER_CHECK_OFFSET(SearchOptionsLegacy, mailContent, 128);
FINDER_CHECK_OFFSET(SearchOptionsLegacy, mailDateFilter, 132);
FINDER_CHECK_OFFSET(SearchOptionsLegacy, mailDateDirection, 136);
FINDER_CHECK_OFFSET(SearchOptionsLegacy, mailDate, 140);

#undef FINDER_CHECK_OFFSET
