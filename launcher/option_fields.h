#pragma once
// The fields of this edition's options record by name (core/options_table.h),
// for the command line: `--option NAME=VALUE` sets one, `--show-options`
// prints them all.
//
// A flag or a direction takes 0 or 1, a date YYYY-MM-DD (a calendar day from
// 1601), fileTypedExt a text of at most 9 characters.

#include <cstdio>
#include <string>
#include <string_view>

// Sets the field named in `setting` ("mailContent=1") in searchOptions.
// False, with `error` naming the field and what it takes, when the name is
// no field or the value does not fit it.
bool SetOptionField(std::string_view setting, std::string& error);

// Prints every field of searchOptions as NAME=VALUE, one a line, in the
// record's order.
void PrintOptionFields(std::FILE* out);
