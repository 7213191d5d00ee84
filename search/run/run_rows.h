#pragma once
// What differs between the editions in a run: the phone kinds' searchers
// and tables (SMS and call log). The edition without phone kinds has none:
// its searchers find nothing and its tables stay empty.

#include <cstdint>

#include "search/run/result_tables.h"
#include "search/run/row_fields.h"
#include "search/run/row_texts.h"
#include "search/run/search_request.h"

void SearchSmsKind(const SearchRequest& request, char16_t* query);
int32_t SmsKindCount(const ResultTables& tables);
RowTexts ComposeSmsKindRow(ResultTables& tables, int32_t index);
void SmsKindFields(const ResultTables& tables, int32_t index, RowFieldSink& sink);

void SearchCallKind(const SearchRequest& request, char16_t* query);
int32_t CallKindCount(const ResultTables& tables);
RowTexts ComposeCallKindRow(ResultTables& tables, int32_t index);
void CallKindFields(const ResultTables& tables, int32_t index, RowFieldSink& sink);
