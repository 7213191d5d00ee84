#pragma once
// The personal-information store: its component library, application object,
// default folders, item collections and items (tasks, appointments, contacts),
// and the conversion of its dates.
//
// Each operation mirrors one store operation the program uses:
//   CoInitializeEx / CoUninitialize       ComLibrary::Initialize, ~ComLibrary
//   CoCreateInstance                      PimApp::CreateInstance
//   IPOutlookApp::Logon / Logoff          PimApp::Logon / Logoff
//   IPOutlookApp::GetDefaultFolder        PimApp::GetDefaultFolder
//   IFolder::get_Items                    PimFolder::GetItems
//   IPOutlookItemCollection::get_Count    PimItems::GetCount
//   IPOutlookItemCollection::Item         PimItems::Item
//   ITask / IAppointment / IContact       PimTask, PimAppointment, PimContact:
//     get_<Name>                            Get<Name>
//     Display                               Display
//   Release                               the destructor of every object
//   SysFreeString                         the destructor of BString
//   VariantTimeToSystemTime               VariantTimeToSystemTime
//
// Results are HResult codes: 0 or a positive code is success, a negative one
// failure. Every object is released when it goes out of scope, in any order.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/time.h"

namespace platform {

using HResult = int32_t;
inline constexpr HResult kResultOk = 0;
// The component library was already started on this thread; it still needs
// its own stop.
inline constexpr HResult kResultAlreadyStarted = 1;
inline constexpr HResult kResultFailed = static_cast<HResult>(0x80004005u);

inline constexpr bool Succeeded(HResult result) { return result >= 0; }

// Threading model of ComLibrary::Initialize (COINIT_MULTITHREADED).
inline constexpr uint32_t kCoInitMultithreaded = 0;
// Class context of PimApp::CreateInstance (CLSCTX_INPROC_SERVER).
inline constexpr uint32_t kClassContextInprocServer = 1;

struct Guid {
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  uint8_t data4[8] = {};
  friend constexpr bool operator==(const Guid&, const Guid&) = default;
};

// The store's application class, {05058F23-20BE-11D2-8F18-0000F87A4335}.
inline constexpr Guid kClsidApplication{0x05058F23, 0x20BE, 0x11D2, {0x8F, 0x18, 0x00, 0x00, 0xF8, 0x7A, 0x43, 0x35}};
// Its application interface, {05058F22-20BE-11D2-8F18-0000F87A4335}.
inline constexpr Guid kIidPOutlookApp{0x05058F22, 0x20BE, 0x11D2, {0x8F, 0x18, 0x00, 0x00, 0xF8, 0x7A, 0x43, 0x35}};

// Default folder numbers (olFolderCalendar, olFolderContacts, olFolderTasks).
inline constexpr int32_t kFolderCalendar = 9;
inline constexpr int32_t kFolderContacts = 10;
inline constexpr int32_t kFolderTasks = 13;

// An OLE Automation date: days since 30 December 1899, the fraction being the
// time of day (DATE). Store dates are the device's local wall-clock times.
using Date = double;

struct StringState;
struct ComState;
struct AppState;
struct FolderState;
struct ItemsState;
struct ItemState;

// A string handed out by the store (BSTR), owned by the receiver and freed
// when it goes out of scope. Empty until a getter fills it; a getter given a
// string that holds a value replaces that value (the string's storage may be
// reused, so a view of the old value ends with it).
class BString {
 public:
  // The text in UTF-16, made from the stored bytes when first asked for.
  std::u16string_view View() const;
  // The text as the store holds it: UTF-8, not checked (base/stored_utf8.h
  // reads it as the units View() gives). A test can read it where it is,
  // and a text that is only tested is never converted.
  std::span<const unsigned char> Stored() const { return stored_; }

  BString();
  BString(BString&&) noexcept;
  BString& operator=(BString&&) noexcept;
  ~BString();

 private:
  friend struct StringState;
  std::unique_ptr<StringState> state_;
  std::span<const unsigned char> stored_;  // the stored bytes `state_` holds, for the tests that read them
};

// One start of the component library on this thread, stopped when it goes
// out of scope.
class ComLibrary {
 public:
  // `reserved` must be null. Success, or kResultAlreadyStarted, leaves the
  // library started for this object.
  static HResult Initialize(void* reserved, uint32_t threadingModel, ComLibrary& library);

  bool IsStarted() const { return state_ != nullptr; }

  ComLibrary();
  ComLibrary(ComLibrary&&) noexcept;
  ComLibrary& operator=(ComLibrary&&) noexcept;
  ~ComLibrary();

 private:
  std::unique_ptr<ComState> state_;
};

class PimFolder;
class PimItems;
class PimTask;
class PimAppointment;
class PimContact;

// The store's application object (IPOutlookApp).
class PimApp {
 public:
  // Creates the object of class `classId` with interface `interfaceId`;
  // `outer` must be null. Needs a started component library.
  static HResult CreateInstance(const Guid& classId, void* outer, uint32_t classContext, const Guid& interfaceId,
                                PimApp& app);

  // `ownerWindow` 0: no owner. The store is usable after a successful logon.
  HResult Logon(intptr_t ownerWindow);
  HResult Logoff();
  // One of kFolderCalendar, kFolderContacts, kFolderTasks.
  HResult GetDefaultFolder(int32_t folderNumber, PimFolder& folder);

  bool IsCreated() const { return state_ != nullptr; }

  PimApp();
  PimApp(PimApp&&) noexcept;
  PimApp& operator=(PimApp&&) noexcept;
  ~PimApp();

 private:
  std::unique_ptr<AppState> state_;
};

// A default folder (IFolder).
class PimFolder {
 public:
  HResult GetItems(PimItems& items);

  bool IsOpen() const { return state_ != nullptr; }

  PimFolder();
  PimFolder(PimFolder&&) noexcept;
  PimFolder& operator=(PimFolder&&) noexcept;
  ~PimFolder();

 private:
  friend class PimApp;
  std::unique_ptr<FolderState> state_;
};

// A folder's items (IPOutlookItemCollection), addressed by 1-based position
// in the collection's order.
class PimItems {
 public:
  HResult GetCount(int32_t& count);
  // The item at `position`, of the folder's own kind: a contact from the
  // contacts folder, and so on. Fails for a position out of range, an item of
  // another kind, or an item the store cannot hand out.
  HResult Item(int32_t position, PimTask& item);
  HResult Item(int32_t position, PimAppointment& item);
  HResult Item(int32_t position, PimContact& item);

  bool IsOpen() const { return state_ != nullptr; }

  PimItems();
  PimItems(PimItems&&) noexcept;
  PimItems& operator=(PimItems&&) noexcept;
  ~PimItems();

 private:
  friend class PimFolder;
  std::unique_ptr<ItemsState> state_;
};

// What the three kinds of item share: their handle and Display.
class PimItem {
 public:
  // Shows the item in the device's own application.
  HResult Display();

  bool IsOpen() const { return state_ != nullptr; }

  PimItem();
  PimItem(PimItem&&) noexcept;
  PimItem& operator=(PimItem&&) noexcept;
  ~PimItem();

 protected:
  friend class PimItems;
  std::unique_ptr<ItemState> state_;
};

// A task (ITask). A date that is not set reads as 949998.0 (1 January 4501).
class PimTask : public PimItem {
 public:
  HResult GetSubject(BString& value) const;
  HResult GetBody(BString& value) const;
  HResult GetStartDate(Date& value) const;
  HResult GetDueDate(Date& value) const;
};

// An appointment (IAppointment).
class PimAppointment : public PimItem {
 public:
  HResult GetSubject(BString& value) const;
  HResult GetLocation(BString& value) const;
  HResult GetCategories(BString& value) const;
  HResult GetStart(Date& value) const;
  HResult GetEnd(Date& value) const;
  HResult GetBody(BString& value) const;
};

// A contact (IContact): the getters the contact search reads.
class PimContact : public PimItem {
 public:
  HResult GetFirstName(BString& value) const;
  HResult GetLastName(BString& value) const;
  HResult GetChildren(BString& value) const;
  HResult GetSpouse(BString& value) const;
  HResult GetTitle(BString& value) const;
  HResult GetSuffix(BString& value) const;
  HResult GetHomeTelephoneNumber(BString& value) const;
  HResult GetHome2TelephoneNumber(BString& value) const;
  HResult GetHomeFaxNumber(BString& value) const;
  HResult GetHomeAddressStreet(BString& value) const;
  HResult GetHomeAddressCity(BString& value) const;
  HResult GetCompanyName(BString& value) const;
  HResult GetBusinessTelephoneNumber(BString& value) const;
  HResult GetBusiness2TelephoneNumber(BString& value) const;
  HResult GetBusinessFaxNumber(BString& value) const;
  HResult GetBusinessAddressStreet(BString& value) const;
  HResult GetBusinessAddressCity(BString& value) const;
  HResult GetAssistantName(BString& value) const;
  HResult GetAssistantTelephoneNumber(BString& value) const;
  HResult GetEmail1Address(BString& value) const;
  HResult GetEmail2Address(BString& value) const;
  HResult GetWebPage(BString& value) const;
  HResult GetBody(BString& value) const;
  HResult GetCategories(BString& value) const;
};

// Calendar fields of an OLE Automation date, to the nearest second. False
// when the date cannot be converted (not a number, before the year 100 or
// after 9999).
bool VariantTimeToSystemTime(Date date, SystemTime& fields);

}  // namespace platform
