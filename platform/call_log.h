#pragma once
// The phone's call log: open, go to an entry, read it, close.
//
//   PhoneOpenCallLog (1)       PhoneOpenCallLog
//   PhoneSeekCallLog (4)       PhoneSeekCallLog
//   PhoneGetCallLogEntry (2)   PhoneGetCallLogEntry
//   PhoneCloseCallLog (3)      PhoneCloseCallLog, or the destructor of CallLog
//   LocalFree of entry texts   the destructor of LocalText
//
// Results are HResult codes (platform/pim.h): 0 on success.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/pim.h"
#include "platform/time.h"

namespace platform {

// Where PhoneSeekCallLog counts from.
inline constexpr uint32_t CALLLOGSEEK_BEGINNING = 2;

// Directions of a call (`iom`).
inline constexpr int32_t IOM_MISSED = 0;
inline constexpr int32_t IOM_INCOMING = 1;
inline constexpr int32_t IOM_OUTGOING = 2;

// The size of the entry record on the device, which the caller puts in
// `cbSize`. (The device's record has 32-bit text pointers; the host's holds
// the same fields.)
inline constexpr uint32_t kCallLogEntrySize = 48;

// A text handed out with an entry, owned by the caller and freed when it goes
// out of scope. Null when the entry has none. A short text is held in the
// object itself, so handing out the texts of an entry takes nothing from
// the heap; a longer one has a buffer of its own.
class LocalText {
 public:
  // The text in UTF-16, zero-terminated; made when first asked for.
  const char16_t* Get() const;
  std::u16string_view View() const;
  // The text as the log stores it: UTF-8, not checked (base/stored_utf8.h
  // reads it as the units Get() gives); a test can read it where it is.
  std::span<const unsigned char> Stored() const;
  explicit operator bool() const { return held_; }

  // The call log hands a text over (the device's own allocation) as it
  // stores it, in place of the text held.
  void AssignStored(std::span<const unsigned char> text);

  LocalText();
  LocalText(LocalText&&) noexcept;
  LocalText& operator=(LocalText&&) noexcept;
  ~LocalText();

 private:
  static constexpr std::size_t kInlineBytes = 40;

  void Take(LocalText& other) noexcept;
  void Free() noexcept;
  const unsigned char* Bytes() const { return long_ ? long_.get() : short_; }

  bool held_ = false;
  uint32_t size_ = 0;
  unsigned char short_[kInlineBytes];             // a text of up to kInlineBytes; only size_ bytes are read
  std::unique_ptr<unsigned char[]> long_;         // a longer text
  mutable std::unique_ptr<std::u16string> text_;  // the UTF-16, once asked for
};

// One entry of the call log. The caller sets `cbSize` to kCallLogEntrySize
// and leaves everything else empty before asking for an entry.
struct CallLogEntry {
  uint32_t cbSize = 0;
  uint32_t flags = 0;
  FileTime ftStartTime;  // UTC
  FileTime ftEndTime;    // UTC
  int32_t iom = 0;       // IOM_MISSED, IOM_INCOMING, IOM_OUTGOING
  int32_t callerIdType = 0;
  LocalText pszNumber;
  LocalText pszName;      // none when the caller is not known
  LocalText pszNameType;  // a one-letter mark of which of the contact's numbers was used
  LocalText pszNote;
};

struct CallLogState;

// An open call log; closed when it goes out of scope.
class CallLog {
 public:
  bool IsOpen() const { return state_ != nullptr; }

  CallLog();
  CallLog(CallLog&&) noexcept;
  CallLog& operator=(CallLog&&) noexcept;
  ~CallLog();

 private:
  friend struct CallLogState;
  std::unique_ptr<CallLogState> state_;
};

// 0 and an open log, or failure when the device has no call log.
HResult PhoneOpenCallLog(CallLog& log);
// Goes to the entry `index` counted as `seek` says (CALLLOGSEEK_BEGINNING:
// from the first, 0-based). 0 when that entry exists; `reached` is then
// `index`.
HResult PhoneSeekCallLog(CallLog& log, uint32_t seek, uint32_t index, uint32_t& reached);
// Reads the entry at the current position into `entry` (whose cbSize must be
// kCallLogEntrySize) and moves on by one.
HResult PhoneGetCallLogEntry(CallLog& log, CallLogEntry& entry);
// Closes the log; the object is closed afterwards.
HResult PhoneCloseCallLog(CallLog& log);

}  // namespace platform
