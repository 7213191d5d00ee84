/*
 * Builds the JSON fixture of a demo device with files, contacts, appointments, tasks, messages and
 * calls. SampleDeviceFixture has one builder make each larger section and joins the results under
 * keys that FixtureSections lists. The builders read neither a clock nor a random source: values
 * are literals or derived from a loop index, so repeated calls give equal fixtures. Contacts, mail
 * and calls draw on the same name arrays, which means that reordering those changes several
 * sections at once.
 */
#include "host/device/sample_device.h"

#include <array>
#include <cstdio>
#include <string>

namespace host {

namespace {

using nlohmann::json;

// Pads to at least two digits but never shortens to two: 7 gives "07", 123 gives "123".
std::string Two(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// A local time in 2008, month and day wrapped into range.
std::string LocalTime(int month, int day, int hour, int minute) {
  // Each part wraps by itself and carries nothing over: minute 95 becomes 35 and leaves the hour
  // alone, month 13 becomes January of the same year. Days wrap after 28, so the date exists in
  // every month. Month and day must be at least 1, since 0 would come out as "00".
  return "2008-" + Two((month - 1) % 12 + 1) + "-" + Two((day - 1) % 28 + 1) + "T" + Two(hour % 24) + ":" +
         Two(minute % 60) + ":00";
}

// The JSON library turns a brace list of pairs that each start with a string into an object. Where
// an array is meant, the builders therefore spell out json::array.
json File(const std::string& path, const std::string& text, const std::string& modified) {
  return {{"path", path}, {"text", text}, {"modified", modified}};
}

json Files() {
  json files = json::array();
  // The array size has to equal the number of rows. A size too large would leave null pointers at
  // the end, and the loop below makes strings from them.
  const std::array<std::pair<const char*, const char*>, 20> documents = {{
      {"Budget.doc", "Budget 2008: travel, equipment, training."},
      {"Minutes.psw", "Minutes of the March meeting."},
      {"Letter to Ann.doc", "Dear Ann, thank you for the figures."},
      {"Expenses.xls", "Taxi;12.50\nHotel;89.00\n"},
      {"Mileage.pxl", "March;312 km"},
      {"Pitch.ppt", "Slides for the product pitch."},
      {"Beach.jpg", "JFIF beach photo"},
      {"Logo.png", "PNG logo"},
      {"Map.bmp", "BM map"},
      {"Smile.gif", "GIF89a smile"},
      {"Holiday.jpeg", "JFIF (no group: .jpeg)"},
      {"Clip.avi", "RIFF clip"},
      {"Trailer.mpeg", "MPEG trailer"},
      {"Song.mp3", "ID3 song"},
      {"Voice memo.wma", "WMA memo"},
      {"Ring.wav", "RIFF ring tone"},
      {"Readme.txt", "Read me first."},
      {"Report.DOCX", "Newer format (no group)"},
      {"archive.zip", "PK archive"},
      {"Budget notes.txt", "Budget notes: ask Bob."},
  }};
  int index = 0;
  for (const auto& [name, text] : documents) {
    // Gives the documents different times, one day apart. Index 0 is 2008-03-01T09:00:00; index 19
    // is 2008-03-20T10:13:00, because 9 + 19 % 9 is 10 and minute 133 wraps to 13.
    files.push_back(File(std::string("\\My Documents\\") + name, text, LocalTime(3, 1 + index, 9 + index % 9, 7 * index)));
    ++index;
  }
  files.push_back(File("\\My Documents\\Business\\Contract.doc", "Contract with Acme Ltd.", LocalTime(2, 14, 10, 30)));
  files.push_back(File("\\My Documents\\Business\\Forecast.xls", "Q1;Q2;Q3;Q4", LocalTime(2, 15, 11, 5)));
  files.push_back(File("\\My Documents\\Personal\\Recipes.doc", "Shopping for the cake.", LocalTime(1, 5, 7, 9)));
  files.push_back(File("\\My Documents\\Personal\\Shopping.pwi", "milk, bread", LocalTime(3, 2, 18, 0)));
  files.push_back(File("\\My Documents\\Meeting notes.pwi", "Budget review at ten", LocalTime(3, 5, 8, 45)));
  files.push_back(File("\\My Documents\\Ideas.pwi", "A search tool for the handheld", LocalTime(3, 6, 21, 3)));
  const std::array<std::pair<const char*, const char*>, 6> pages = {{
      {"pocket.htm", "<html><body><h1>Pocket PC</h1><p>Contacts, Calendar and Tasks.</p></body></html>"},
      {"contacts.htm", "<html><body><h1>Contacts</h1><p>Add a contact with New.</p></body></html>"},
      {"calendar.htm", "<html><body><h1>Calendar</h1><p>Appointments and meetings.</p></body></html>"},
      {"tasks.htm", "<html><body><h1>Tasks</h1><p>Set a due date for a task.</p></body></html>"},
      {"inbox.htm", "<html><body><h1>Messaging</h1><p>Send and receive email and SMS.</p></body></html>"},
      {"phone.htm", "<html><body><h1>Phone</h1><p>Call history and speed dial.</p></body></html>"},
  }};
  for (const auto& [name, text] : pages)
    files.push_back(File(std::string("\\Windows\\") + name, text, LocalTime(1, 1, 0, 0)));
  files.push_back(File("\\Windows\\readme.html", "<html>not a help page: .html</html>", LocalTime(1, 1, 0, 0)));
  files.push_back(File("\\Windows\\fexplore.exe", "MZ explorer", LocalTime(1, 1, 0, 0)));
  files.push_back(File("\\Windows\\iexplore.exe", "MZ browser", LocalTime(1, 1, 0, 0)));
  // SampleDeviceFixture names this same path as "programFile"; change both together, or the
  // setting names a file the fixture does not hold.
  files.push_back(File("\\Program Files\\Vorel Find\\finder.exe", "MZ Vorel Find", LocalTime(3, 1, 12, 0)));
  // Folders without files need an entry of their own, marked with "dir" in place of a text.
  files.push_back({{"path", "\\Program Files\\Connections\\Mail Attachments"}, {"dir", true}});
  files.push_back({{"path", "\\Temp"}, {"dir", true}});
  return files;
}

// These arrays are indexed modulo their size, so they may grow or shrink, but not become empty.
constexpr std::array<const char*, 25> kFirstNames = {
    "Ann", "Bob", "Carla", "David", "Erin", "Frank", "Grace", "Hugo", "Ines", "John", "Kate", "Liam", "Mona",
    "Nils", "Olga", "Paul", "Quinn", "Rosa", "Sam", "Tara", "Umar", "Vera", "Will", "Xena", "Yusuf"};
constexpr std::array<const char*, 10> kLastNames = {"Lee",   "Smith", "Garcia", "Novak", "Brown",
                                                    "Tanaka", "Meyer", "Rossi", "Okafor", "Dubois"};
// The empty last entry stands for no company: Contacts leaves out CompanyName for it, as for index
// 5.
constexpr std::array<const char*, 6> kCompanies = {"Acme Ltd", "Globex", "Initech", "Umbrella Travel",
                                                   "Vorel Systems", ""};
constexpr std::array<const char*, 5> kCities = {"Springfield", "Riverton", "Lakeside", "Hillview", "Portsmouth"};

// The modulo tests give contacts different sets of optional properties, so some are sparse and
// others nearly full. Index 0 passes every one of these tests; index 1 passes none and keeps just
// names, company, home number, address and city.
json Contacts() {
  json contacts = json::array();
  for (int i = 0; i < 50; ++i) {
    const std::string first = kFirstNames[i % kFirstNames.size()];
    // First names repeat after 25 contacts, but the last name has then moved on by 5 places, so
    // all 50 full names differ: index 0 is Ann Lee, index 25 is Ann Tanaka.
    const std::string last = kLastNames[(i * 3) % kLastNames.size()];
    json contact = {{"FirstName", first}, {"LastName", last}};
    const std::string company = kCompanies[i % kCompanies.size()];
    if (!company.empty()) contact["CompanyName"] = company;
    // Index 1 gives "(555) 101-4037". Calls builds its numbers with the same formula, and SmsStore
    // has this very number as a literal, so a change here breaks those matches.
    contact["HomeTelephoneNumber"] = "(555) " + std::to_string(100 + i) + "-" + std::to_string(4000 + i * 37);
    if (i % 2 == 0) contact["BusinessTelephoneNumber"] = "+1 555 " + std::to_string(2000 + i * 11);
    if (i % 3 == 0) contact["MobileTelephoneNumber"] = "555" + std::to_string(7000 + i);
    contact["Email1Address"] = first + "." + last + "@example.com";
    for (auto& c : contact["Email1Address"].get_ref<std::string&>()) c = static_cast<char>(std::tolower(c));
    contact["HomeAddressCity"] = kCities[i % kCities.size()];
    // Takes the city after the contact's own, so a city in the note is not the one in
    // HomeAddressCity: index 4 lives in Portsmouth and was met in Springfield.
    if (i % 4 == 0) contact["Body"] = "Met at the trade fair in " + std::string(kCities[(i + 1) % kCities.size()]);
    // Index 0, 10, 20 and so on are Business, 5, 15, 25 and so on Personal; the rest have no
    // category.
    if (i % 5 == 0) contact["Categories"] = i % 10 == 0 ? "Business" : "Personal";
    if (i % 7 == 0) contact["Spouse"] = kFirstNames[(i + 5) % kFirstNames.size()];
    if (i % 6 == 0) contact["JobTitle"] = "Manager";
    contacts.push_back(contact);
  }
  return contacts;
}

// Four appointments fall in each of February, March and April, on odd days from the 3rd to the
// 25th. Their times have no "Z", since ReadDate refuses a date given in UTC.
json Appointments() {
  const std::array<std::tuple<const char*, const char*, const char*, const char*>, 12> items = {{
      {"Budget review", "Room 1", "Business", "bring figures"},
      {"Dentist", "Dr. Novak", "Personal", ""},
      {"Team lunch", "Cafe Rossi", "Business", "book a table"},
      {"Flight to Riverton", "Airport", "Travel", "gate closes 30 min early"},
      {"Project kickoff", "Room 2", "Business", "agenda from Carla"},
      {"Yoga", "Gym", "Personal", ""},
      {"Call with Acme", "Phone", "Business", "contract questions"},
      {"Birthday party", "Lakeside", "Personal", "cake and candles"},
      {"Quarterly planning", "Room 1", "Business", ""},
      {"Car service", "Garage", "", "winter tyres"},
      {"Parents evening", "School", "Personal", ""},
      {"Conference", "Hillview Hall", "Business", "slides on the stick"},
  }};
  json appointments = json::array();
  int i = 0;
  for (const auto& [subject, location, categories, body] : items) {
    // The end hour is one above the start hour, so the end stays later even when its minute wraps.
    // Index 0 runs from 09:00 to 10:30. At index 6 minute 60 wraps to 0 without a carry, giving
    // 15:30 to 16:00.
    json item = {{"Subject", subject}, {"Location", location},
                 {"Start", LocalTime(2 + i / 4, 3 + i * 2, 9 + i % 8, 5 * i)},
                 {"End", LocalTime(2 + i / 4, 3 + i * 2, 10 + i % 8, 5 * i + 30)}};
    // Tests the first character, so an empty text leaves the key out. WriteItems then keeps that
    // property at its default value, where "" would be read as a text.
    if (*categories) item["Categories"] = categories;
    if (*body) item["Body"] = body;
    appointments.push_back(item);
    ++i;
  }
  return appointments;
}

// The two date tests overlap differently along the list: index 2 has only a due date, index 3 only
// a start date, index 11 neither. Where both exist, the start is in March and the due date in
// April. The dates have no time part, which ReadDate accepts.
json Tasks() {
  const std::array<std::pair<const char*, const char*>, 12> items = {{
      {"Pay rent", "by transfer"}, {"Renew passport", "photos first"}, {"Send budget to Bob", ""},
      {"Buy milk", ""}, {"Book flight", "window seat"}, {"Call the garage", "winter tyres"},
      {"Write minutes", "of the March meeting"}, {"Water the plants", ""}, {"Prepare slides", "for the pitch"},
      {"Back up the handheld", ""}, {"Order business cards", "100 pieces"}, {"Plan holiday", "Lakeside?"},
  }};
  json tasks = json::array();
  int i = 0;
  for (const auto& [subject, body] : items) {
    json task = {{"Subject", subject}};
    if (*body) task["Body"] = body;
    if (i % 3 != 2) task["StartDate"] = "2008-03-" + Two(1 + i);
    if (i % 4 != 3) task["DueDate"] = "2008-04-" + Two(5 + i);
    tasks.push_back(task);
    ++i;
  }
  return tasks;
}

// Puts sender, recipient, subject and body into the message twice, as separate keys and inside the
// MIME text, so that both agree. The recipient is expected as "Name <address>"; an empty delivery
// time leaves its key out.
json Message(const std::string& subject, const std::string& senderName, const std::string& sender,
             const std::string& to, const std::string& body, const std::string& delivered, int flags = 0) {
  // Header lines end in CRLF, and the blank line after Content-Type separates them from the body.
  const std::string mime = "From: " + senderName + " <" + sender + ">\r\nTo: " + to + "\r\nSubject: " + subject +
                           "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain\r\n\r\n" + body + "\r\n";
  json message = {{"subject", subject}, {"sender", sender}, {"senderName", senderName}, {"flags", flags},
                  {"mime", mime}, {"body", body}};
  if (!delivered.empty()) message["delivered"] = delivered;
  const auto lt = to.find('<');
  const auto gt = to.find('>');
  if (lt != std::string::npos && gt != std::string::npos)
    message["recipients"] = json::array({{{"name", to.substr(0, lt > 0 ? lt - 1 : 0)}, {"address", to.substr(lt + 1, gt - lt - 1)}}});
  return message;
}

// Passed as the flags of the Outbox and Drafts messages; the other messages keep 0.
constexpr int kUnsent = 8;

// The seed shifts where the senders start in the name arrays, so two stores of the same owner get
// different inboxes: seed 0 begins with Ann Lee, seed 4 with Erin Brown.
json MailStore(const std::string& name, const std::string& owner, const std::string& ownerAddress, int seed) {
  const std::string me = owner + " <" + ownerAddress + ">";
  json inbox = json::array();
  for (int i = 0; i < 8; ++i) {
    const std::string first = kFirstNames[(i + seed) % kFirstNames.size()];
    const std::string last = kLastNames[(i + seed) % kLastNames.size()];
    std::string address = first + "@example.com";
    for (auto& c : address) c = static_cast<char>(std::tolower(c));
    // Odd indexes are about budget figures, even ones about lunch. Delivery moves on three days
    // and one hour each time, from 2008-03-01T08:15:00Z to 2008-03-22T15:15:00Z.
    inbox.push_back(Message(i % 2 ? "Budget figures " + std::to_string(i) : "Lunch on " + std::to_string(i + 3) + " March",
                            first + " " + last, address, me,
                            "Hello " + owner + ",\r\nsee the numbers below.\r\nRegards, " + first,
                            "2008-03-" + Two(1 + i * 3) + "T" + Two(8 + i) + ":15:00Z"));
  }
  // Needs the loop above to have run, as it adds to the finished message "Budget figures 1". One
  // attachment is given as text, the other as base64.
  inbox[1]["attachments"] = json::array({{{"name", "figures.txt"}, {"text", "Q1 12000\nQ2 13500\n"}},
                                         {{"name", "chart.bin"}, {"base64", "iVBORw0KGgo="}}});
  json outbox = json::array({Message("Re: Budget figures", owner, ownerAddress, "Bob Smith <bob@example.com>",
                                     "Thanks, looks fine.", "2008-03-07T10:00:00Z", kUnsent)});
  // The empty delivery time makes Message omit "delivered", unlike the Outbox message above.
  json drafts = json::array({Message("Holiday plans", owner, ownerAddress, "Grace Rossi <grace@example.com>",
                                     "What about Lakeside in May?", "", kUnsent)});
  json sent = json::array();
  for (int i = 0; i < 4; ++i)
    sent.push_back(Message("Minutes " + std::to_string(i + 1), owner, ownerAddress, "Team <team@example.com>",
                           "Minutes of meeting " + std::to_string(i + 1) + " attached.",
                           "2008-02-" + Two(10 + i) + "T16:30:00Z"));
  sent[0]["attachments"] = json::array({{{"name", "minutes.doc"}, {"text", "Minutes of the meeting."}}});
  json deleted = json::array({Message("Special offer", "Shop", "offers@shop.example", me,
                                      "Buy now, pay later.", "2008-01-20T12:00:00Z")});
  // The JSON library keeps object keys sorted, so the folder order written here is not kept:
  // "Inbox" still comes before "Inbox\Archive", but "Deleted Items" comes first.
  return {{"name", name},
          {"folders",
           {{"Inbox", inbox}, {"Outbox", outbox}, {"Drafts", drafts}, {"Sent Items", sent},
            {"Deleted Items", deleted}, {"Inbox\\Archive", json::array({Message("Old news", "Bob Smith",
                                                                                  "bob@example.com", me, "Archived.",
                                                                                  "2007-12-01T09:00:00Z")})}}}};
}

// Builds its messages without Message, so they have no MIME text, body or flags; the text itself
// goes into the subject.
json SmsStore() {
  json inbox = json::array();
  // The numbers are written in several styles, and Ann Lee's occurs twice. The third sender has no
  // name, so the loop leaves out "senderName" for it.
  const std::array<std::tuple<const char*, const char*, const char*>, 8> items = {{
      {"Ann Lee", "+1 (555) 123-4567", "See you at 5"},
      {"Bob Smith", "(555) 101-4037", "Running late, 10 min"},
      {"", "+1 555 0100", "Your code is 4711"},
      {"Carla Garcia", "555-2022", "Lunch tomorrow?"},
      {"Ann Lee", "+1 (555) 123-4567", "Budget figures sent"},
      {"David Novak", "+44 20 7946 0000", "Landed in London"},
      {"Erin Brown", "555 3044", "Happy birthday!"},
      {"Frank Tanaka", "5554055", "Call me back please"},
  }};
  int i = 0;
  for (const auto& [name, number, text] : items) {
    json message = {{"subject", text}, {"sender", number}, {"delivered", "2008-03-" + Two(2 + i * 3) + "T" + Two(7 + i) + ":30:00Z"}};
    if (*name) message["senderName"] = name;
    inbox.push_back(message);
    ++i;
  }
  json sent = json::array({json{{"subject", "On my way"}, {"senderName", "Me"}, {"sender", "+1 555 0199"},
                                {"delivered", "2008-03-05T17:45:00Z"}}});
  // json::array() makes an empty folder an empty array; a default json value would be null.
  return {{"name", "SMS"}, {"folders", {{"Inbox", inbox}, {"Outbox", json::array()}, {"Drafts", json::array()},
                                        {"Sent Items", sent}, {"Deleted Items", json::array()}}}};
}

// Call i has the home number of contact i and, where it is named, the same full name, because both
// formulas are those of Contacts. Changing one side alone breaks the match.
json Calls() {
  const std::array<const char*, 3> directions = {"missed", "incoming", "outgoing"};
  json calls = json::array();
  for (int i = 0; i < 21; ++i) {
    const int day = 1 + i;
    // Start minutes run from 00 to 09 and end minutes from 10 to 30 within the same hour, so a
    // call ends after it starts. Index 20 lasts from 16:00:00 to 16:30:30 on 21 May.
    json call = {{"start", "2008-05-" + Two(day) + "T" + Two(8 + i % 12) + ":0" + std::to_string(i % 10) + ":00Z"},
                 {"end", "2008-05-" + Two(day) + "T" + Two(8 + i % 12) + ":" + Two(10 + i) + ":30Z"},
                 {"direction", directions[i % 3]},
                 {"number", "(555) " + std::to_string(100 + i) + "-" + std::to_string(4000 + i * 37)}};
    // Every fourth call, beginning with index 3, has a number but neither name nor name type.
    if (i % 4 != 3) {
      call["name"] = std::string(kFirstNames[i % kFirstNames.size()]) + " " + kLastNames[(i * 3) % kLastNames.size()];
      call["nameType"] = i % 2 ? "w" : "h";
    }
    calls.push_back(call);
  }
  return calls;
}

}  // namespace

// The keys have to match those in FixtureSections. Their order here does not matter, because the
// returned object sorts them.
json SampleDeviceFixture() {
  return {
      {"screen", {{"width", 240}, {"height", 320}}},
      {"timeZone", "America/New_York"},
      {"programFile", "\\Program Files\\Vorel Find\\finder.exe"},
      {"lines", json::array({{{"name", "Cellular Line"}}})},
      {"files", Files()},
      {"contacts", Contacts()},
      {"appointments", Appointments()},
      {"tasks", Tasks()},
      {"stores", json::array({MailStore("ActiveSync", "Sam Meyer", "sam@example.com", 0),
                              MailStore("Work Mail", "Sam Meyer", "s.meyer@vorel.example", 4), SmsStore()})},
      {"calls", Calls()},
  };
}

}  // namespace host
