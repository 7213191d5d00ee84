#pragma once
// What differs between the editions in a run: the tables only one edition
// has, and the phone kinds' searchers and tables (SMS and call log). The
// edition without phone kinds has none: its searchers find nothing and its
// tables stay empty.

#include <cstdint>

#include "core/edition.h"

#include "search/run/row_fields.h"
#include "search/run/row_texts.h"

// Empties the records only one edition keeps beside the tables.
void EmptyEditionResultTables();

void SearchSmsKind(const SearchOptions& options, bool matchCase, char16_t* query);
void EmptySmsKind();
int32_t SmsKindCount();
RowTexts ComposeSmsKindRow(int32_t index);
void SmsKindFields(int32_t index, RowFieldSink& sink);

void SearchCallKind(const SearchOptions& options, bool matchCase, char16_t* query);
void EmptyCallKind();
int32_t CallKindCount();
RowTexts ComposeCallKindRow(int32_t index);
void CallKindFields(int32_t index, RowFieldSink& sink);
