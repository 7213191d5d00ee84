#pragma once
// What a search request looks in, and the state of the last "Go".

#include <optional>

#include "base/text.h"

enum class ItemKind { AllItems, FileName, Sms, Tasks, Appointment, Contact, Help, Email, Note, PhoneCall };

struct SearchState {
  std::optional<ItemKind> searchedKind;  // the kind of the last "Go"; none before the first
  FixedText<30> allItemsQueryCopy;       // the query as typed, for the All Items content tests
  FixedText<30> helpQueryCopy;           // the query as typed, for the Help content tests
};

extern SearchState searchState;
