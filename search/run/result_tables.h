#pragma once
// The inventory of result tables: every searcher's table, and the rows of an
// All Items run. All live for the life of the process; a run resets only
// the counts of the tables it fills.

#include <cstdint>

#include "base/text.h"
#include "core/result_table.h"
#include "search/files/file_name_search.h"
#include "search/files/help_note_search.h"
#include "search/messages/email_search.h"
#include "search/pim/appointment_search.h"
#include "search/pim/contact_search.h"
#include "search/pim/task_search.h"

// One row of an All Items result, in the order shown.
struct AllItemsRow {
  FixedText<80> subjectText;     // the "Subject" column
  FixedText<260> attributeText;  // the "Attribute" column; a file's full path for a file row
};

extern ResultTable<AllItemsRow, 300> allItemsRows;

// Empties every table (every text of every entry, every count): start-up.
void EmptyResultTables();
