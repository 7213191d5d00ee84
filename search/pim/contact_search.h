#pragma once
// The contact search: contacts of the Contacts folder in which the query
// occurs, in the property groups the contact options switch on.

#include <cstdint>

#include "base/text.h"
#include "core/edition.h"
#include "core/result_table.h"

struct ContactResult {
  FixedText<40> firstName;      // the first name as stored, cut
  FixedText<40> lastName;       // the last name as stored, cut
  FixedText<82> fullName;       // composed by the search run
  FixedText<40> company;        // the company name as stored, cut
  FixedText<30> businessPhone;  // the business telephone number as stored, cut
  FixedText<40> email;          // the first e-mail address as stored, cut
  FixedText<120> detail;        // composed by the search run
  int32_t position = 0;         // 1-based position in the Contacts folder during the search
};

using ContactResults = ResultTable<ContactResult, 100>;

// Fills `results`. `query` is the searcher's own buffer of 30 units
// holding 1 to 29; with Match Case off it is folded to upper case in place.
void SearchContacts(ContactResults& results, const SearchOptions& options, bool matchCase, char16_t* query);
