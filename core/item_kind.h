#pragma once
// The kinds of item a search looks for.

enum class ItemKind { AllItems, FileName, Sms, Tasks, Appointment, Contact, Help, Email, Note, PhoneCall };
