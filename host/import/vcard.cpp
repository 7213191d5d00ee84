// Contacts from vCard 2.1, 3.0 and 4.0 cards.
//
// Each property of a card goes to the contact property that holds it:
//   N              LastName; FirstName; MiddleName; Title (prefix); Suffix
//   FN             the name parts when the card has no N
//   NICKNAME, ORG (CompanyName; Department), TITLE (JobTitle), NOTE (Body),
//   CATEGORIES, URL (WebPage), BDAY (Birthday), ANNIVERSARY and its X- forms
//   (a grouped X-ABDATE labelled as one among them)
//   TEL            by its types into the contact's phone numbers
//   EMAIL          Email1Address .. Email3Address, in the card's order
//   ADR            home, work, or other address by its types
//   spouse, children and assistant from their X- properties, RELATED, or
//   a grouped X-ABRELATEDNAMES with its X-ABLABEL.

#include "host/import/vcard.h"

#include <array>
#include <map>
#include <optional>
#include <unordered_map>

#include "base/text.h"
#include "host/import/import_text.h"
#include "host/import/importers.h"
#include "host/import/vcard_lines.h"
#include "host/store/pim/ole_date.h"

namespace host {

namespace {

// Skipping empty parts keeps stray separators out: {"a", "", "b"} with ", " gives "a, b". A list
// of only empty parts gives an empty string, which SetText and AppendText ignore.
std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string joined;
  for (const auto& part : parts) {
    if (part.empty()) continue;
    if (!joined.empty()) joined.append(separator);
    joined.append(part);
  }
  return joined;
}

class ContactBuilder {
 public:
  ContactBuilder() : item_(kContactsSchema) {}

  // Takes every property of `card` the contact can hold; each one it
  // cannot is left out with a note.
  void Take(const VcardCard& card);
  const PimItem& Item() const { return item_; }
  const std::vector<std::string>& Notes() const { return notes_; }

 private:
  void SetText(std::string_view property, const std::string& text) {
    if (!text.empty()) item_.Set(property, LenientUtf16(text));
  }
  // False when every one of `properties` is taken.
  bool SetFirstFree(std::span<const std::string_view> properties, const std::string& text);
  void AppendText(std::string_view property, const std::string& text, std::string_view separator);
  void SetAppendedTexts();
  void TakeProperty(const VcardProperty& property, const std::string& label, std::string& formattedName);
  void TakeName(const VcardProperty& property);
  void TakeFormattedName(const std::string& name);
  void TakePhone(const VcardProperty& property, const std::string& label);
  void TakeAddress(const VcardProperty& property);
  void TakeDate(std::string_view target, const VcardProperty& property);
  void TakeRelated(const std::string& relation, const std::string& name);
  void LeaveOut(const VcardProperty& property, std::string_view why);

  PimItem item_;
  // Texts that gather the values of several properties (Body, Categories,
  // Children), set once the card is read.
  std::map<std::string_view, std::string> appended_;
  std::vector<std::string> notes_;
};

bool ContactBuilder::SetFirstFree(std::span<const std::string_view> properties, const std::string& text) {
  if (text.empty()) return true;
  for (auto property : properties) {
    if (!item_.IsSet(property)) {
      item_.Set(property, LenientUtf16(text));
      return true;
    }
  }
  return false;
}

void ContactBuilder::AppendText(std::string_view property, const std::string& text, std::string_view separator) {
  if (text.empty()) return;
  std::string& joined = appended_[property];
  if (!joined.empty()) joined.append(separator);
  joined.append(text);
}

void ContactBuilder::SetAppendedTexts() {
  for (const auto& [property, text] : appended_) SetText(property, text);
}

void ContactBuilder::LeaveOut(const VcardProperty& property, std::string_view why) {
  notes_.push_back("line " + std::to_string(property.line) + ": " + property.name + " " +
                   QuotedExcerpt(TrimBlanks(property.value)) + " " + std::string(why) + "; the card is kept without it");
}

void ContactBuilder::TakeName(const VcardProperty& property) {
  auto parts = SplitVcardValue(property.value, ';');
  // A short value such as "Smith;Ann" splits into two parts. Resizing makes the missing ones
  // empty, so the fixed indexes below stay in range, and cuts off anything past the fifth.
  parts.resize(5);
  // A part may itself be a list ("Ann,Marie"): its items are one text.
  for (auto& part : parts) part = Join(SplitVcardValue(part, ','), " ");
  SetText("LastName", parts[0]);
  SetText("FirstName", parts[1]);
  SetText("MiddleName", parts[2]);
  SetText("Title", parts[3]);
  SetText("Suffix", parts[4]);
}

// Splits at the last blank: "Mary Ann Smith" gives FirstName "Mary Ann" and LastName "Smith". A
// single word becomes the first name. Trimming first ensures that the last blank has text after
// it, so the last name cannot come out empty.
void ContactBuilder::TakeFormattedName(const std::string& name) {
  const std::string trimmed(TrimBlanks(name));
  const auto space = trimmed.rfind(' ');
  if (space == std::string::npos) {
    SetText("FirstName", trimmed);
    return;
  }
  SetText("FirstName", std::string(TrimBlanks(std::string_view(trimmed).substr(0, space))));
  SetText("LastName", trimmed.substr(space + 1));
}

// The contact property of a phone number by its types (or the label of its
// group); a number whose property is taken goes to the next free one.
void ContactBuilder::TakePhone(const VcardProperty& property, const std::string& label) {
  std::string number(TrimBlanks(UnescapeVcardValue(property.value)));
  // A number written as a URI ("tel:+1-555-0144", vCard 4.0) is kept
  // without its scheme; an ";ext=" part stays.
  if (AsciiLower(std::string_view(number).substr(0, 4)) == "tel:") number = TrimBlanks(number.substr(4));
  if (number.empty()) return;
  auto has = [&](std::string_view type) {
    return property.HasType(type) || property.HasType("x-" + std::string(type)) ||
           label.find(type) != std::string::npos;
  };
  static constexpr std::string_view kAnyVoice[] = {
      "HomeTelephoneNumber", "Home2TelephoneNumber", "BusinessTelephoneNumber", "Business2TelephoneNumber",
      "MobileTelephoneNumber", "CarTelephoneNumber", "RadioTelephoneNumber", "PagerNumber",
      "AssistantTelephoneNumber", "HomeFaxNumber", "BusinessFaxNumber"};
  std::vector<std::string_view> order;
  const bool fax = has("fax");
  if (has("assistant") || property.HasType("x-evolution-assistant")) order = {"AssistantTelephoneNumber"};
  else if (has("pager")) order = {"PagerNumber"};
  else if (has("car")) order = {"CarTelephoneNumber"};
  else if (has("radio")) order = {"RadioTelephoneNumber"};
  else if (has("cell") || has("mobile") || has("iphone")) order = {"MobileTelephoneNumber"};
  else if (fax && has("home")) order = {"HomeFaxNumber", "BusinessFaxNumber"};
  else if (fax) order = {"BusinessFaxNumber", "HomeFaxNumber"};
  else if (has("work")) order = {"BusinessTelephoneNumber", "Business2TelephoneNumber"};
  else if (has("home")) order = {"HomeTelephoneNumber", "Home2TelephoneNumber"};
  order.insert(order.end(), std::begin(kAnyVoice), std::end(kAnyVoice));
  if (!SetFirstFree(order, number)) LeaveOut(property, "finds every one of the contact's numbers taken");
}

void ContactBuilder::TakeAddress(const VcardProperty& property) {
  auto parts = SplitVcardValue(property.value, ';');
  parts.resize(7);
  if (Join(parts, "").empty()) return;
  const std::string street = Join({parts[0], parts[1], parts[2]}, "\r\n");
  std::string_view kind = "Other";
  if (property.HasType("home")) kind = "Home";
  else if (property.HasType("work")) kind = "Business";
  const std::array<std::string_view, 4> kinds = {kind, "Other", "Home", "Business"};
  for (auto candidate : kinds) {
    const std::string prefix = std::string(candidate) + "Address";
    if (item_.IsSet(prefix + "Street") || item_.IsSet(prefix + "City") || item_.IsSet(prefix + "PostalCode"))
      continue;
    SetText(prefix + "Street", street);
    SetText(prefix + "City", parts[3]);
    SetText(prefix + "State", parts[4]);
    SetText(prefix + "PostalCode", parts[5]);
    SetText(prefix + "Country", parts[6]);
    return;
  }
  LeaveOut(property, "finds each of the contact's three addresses taken");
}

// A date as "YYYYMMDD", "YYYY-MM-DD", either with a time after "T".
std::optional<CivilTime> ParseCardDate(std::string_view text) {
  text = TrimBlanks(text);
  // Cuts off a time: "1985-04-12T10:00:00" becomes "1985-04-12". Without a 'T', find gives npos
  // and substr keeps the whole text.
  text = text.substr(0, text.find('T'));
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') digits += c;
    else if (c != '-') return std::nullopt;
  }
  // Exactly eight digits are needed for the three substr calls below, and they keep std::stoi from
  // meeting text it would throw on. A date without a year, such as "--0412", has only four digits
  // and is refused.
  if (digits.size() != 8 || text.starts_with("--")) return std::nullopt;
  CivilTime civil;
  civil.year = std::stoi(digits.substr(0, 4));
  civil.month = std::stoi(digits.substr(4, 2));
  civil.day = std::stoi(digits.substr(6, 2));
  // The year has a lower limit because the date is stored as an OLE date by TakeDate.
  if (civil.year < kOleDateFirstYear || civil.month < 1 || civil.month > 12 || civil.day < 1 || civil.day > 31)
    return std::nullopt;
  return civil;
}

// The year of a year-less date some exporters write in its place
// ("BDAY;X-APPLE-OMIT-YEAR=1604:1604-04-15").
bool HasPlaceholderYear(const VcardProperty& property, const CivilTime& date) {
  const auto omitted = property.Parameter("X-APPLE-OMIT-YEAR");
  return omitted && TrimBlanks(*omitted) == std::to_string(date.year);
}

// The contact holds a full date; a date without a year ("--0415"), a text
// ("circa 1980") or anything else is left out and noted.
void ContactBuilder::TakeDate(std::string_view target, const VcardProperty& property) {
  const std::string_view value = TrimBlanks(property.value);
  if (value.empty()) return;
  if (AsciiLower(property.Parameter("VALUE").value_or("")) == "text") return LeaveOut(property, "is a text, not a date");
  if (value.starts_with("--")) return LeaveOut(property, "has no year");
  const auto civil = ParseCardDate(value);
  if (!civil) return LeaveOut(property, "is not a date with a year");
  if (HasPlaceholderYear(property, *civil)) return LeaveOut(property, "has no year (X-APPLE-OMIT-YEAR)");
  item_.Set(target, CivilToOleDate(*civil));
}

// `relation` is searched for a word rather than compared, since it may be a plain type ("spouse")
// or a decorated label ("_$!<spouse>!$_"). Both arrive in lower case. Children add up in one list;
// other relations are ignored.
void ContactBuilder::TakeRelated(const std::string& relation, const std::string& name) {
  if (relation.find("spouse") != std::string::npos || relation.find("partner") != std::string::npos)
    SetText("Spouse", name);
  else if (relation.find("child") != std::string::npos)
    AppendText("Children", name, ", ");
  else if (relation.find("assistant") != std::string::npos)
    SetText("AssistantName", name);
}

void ContactBuilder::TakeProperty(const VcardProperty& property, const std::string& label, std::string& formattedName) {
  const std::string& name = property.name;
  const std::string text = UnescapeVcardValue(property.value);
  if (name == "N") TakeName(property);
  else if (name == "FN") formattedName = text;
  else if (name == "NICKNAME") SetText("Nickname", Join(SplitVcardValue(property.value, ','), ", "));
  else if (name == "ORG") {
    auto parts = SplitVcardValue(property.value, ';');
    parts.resize(2);
    SetText("CompanyName", parts[0]);
    SetText("Department", parts[1]);
  } else if (name == "TITLE") SetText("JobTitle", text);
  else if (name == "NOTE") AppendText("Body", text, "\r\n");
  else if (name == "CATEGORIES") AppendText("Categories", Join(SplitVcardValue(property.value, ','), ", "), ", ");
  else if (name == "URL") {
    if (!SetFirstFree(std::array<std::string_view, 1>{"WebPage"}, text))
      LeaveOut(property, "is a second web page; the contact holds one");
  } else if (name == "TEL") TakePhone(property, label);
  else if (name == "EMAIL") {
    if (!SetFirstFree(std::array<std::string_view, 3>{"Email1Address", "Email2Address", "Email3Address"},
                      std::string(TrimBlanks(text))))
      LeaveOut(property, "is a fourth e-mail address; the contact holds three");
  }
  else if (name == "ADR") TakeAddress(property);
  else if (name == "BDAY") TakeDate("Birthday", property);
  else if (name == "ANNIVERSARY" || name == "X-ANNIVERSARY" || name == "X-MS-ANNIVERSARY" ||
           name == "X-EVOLUTION-ANNIVERSARY")
    TakeDate("Anniversary", property);
  else if (name == "X-ABDATE" && label.find("anniversary") != std::string::npos)
    TakeDate("Anniversary", property);
  else if (name == "X-SPOUSE" || name == "X-MS-SPOUSE" || name == "X-EVOLUTION-SPOUSE" ||
           name == "X-KADDRESSBOOK-X-SPOUSENAME")
    SetText("Spouse", text);
  else if (name == "X-CHILDREN" || name == "X-MS-CHILD" || name == "X-CHILD") AppendText("Children", text, ", ");
  else if (name == "X-ASSISTANT" || name == "X-MS-ASSISTANT" || name == "X-EVOLUTION-ASSISTANT" ||
           name == "X-KADDRESSBOOK-X-ASSISTANTSNAME")
    SetText("AssistantName", text);
  else if (name == "RELATED") {
    for (const auto& type : property.types) TakeRelated(type, text);
  } else if (name == "X-ABRELATEDNAMES")
    TakeRelated(label, text);
}

// The X-ABLABEL of each group, lower case ("_$!<spouse>!$_"): the first one
// a group has.
std::unordered_map<std::string, std::string> GroupLabels(const VcardCard& card) {
  std::unordered_map<std::string, std::string> labels;
  for (const auto& property : card.properties)
    if (!property.group.empty() && property.name == "X-ABLABEL")
      labels.try_emplace(property.group, AsciiLower(property.value));
  return labels;
}

void ContactBuilder::Take(const VcardCard& card) {
  const auto labels = GroupLabels(card);
  static const std::string kNoLabel;
  std::string formattedName;
  for (const auto& property : card.properties) {
    if (property.binary) continue;
    const auto label = property.group.empty() ? labels.end() : labels.find(property.group);
    TakeProperty(property, label == labels.end() ? kNoLabel : label->second, formattedName);
  }
  SetAppendedTexts();
  if (!item_.IsSet("FirstName") && !item_.IsSet("LastName") && !formattedName.empty())
    TakeFormattedName(formattedName);
  for (const auto& why : card.dropped) notes_.push_back(why + "; the card is kept without it");
}

// Takes the first UID that is not blank. Without one the key comes from the card's text, so any
// change to its lines can change the key. The "uid:" prefix marks which kind of key it is.
std::string CardKey(const VcardCard& card) {
  for (const auto& property : card.properties) {
    if (property.name != "UID") continue;
    const std::string uid(TrimBlanks(UnescapeVcardValue(property.value)));
    if (!uid.empty()) return "uid:" + uid;
  }
  return ContentKey(card.text);
}

std::string CardName(int number, int line) {
  return "card " + std::to_string(number) + " (line " + std::to_string(line) + ")";
}

}  // namespace

bool ReadContacts(std::string_view bytes, const PimItemSink& onContact, const SkippedItemSink& onBad,
                  const ItemNoteSink& onNote) {
  return ReadVcards(
      bytes,
      [&](const VcardCard& card) {
        ContactBuilder builder;
        builder.Take(card);
        if (onNote)
          for (const auto& note : builder.Notes()) onNote(CardName(card.number, card.line), note);
        onContact(builder.Item(), CardKey(card));
      },
      [&](int number, int line, const std::string& why) { onBad(CardName(number, line), why); });
}

// Supplies only the vCard reader and the message for input without cards, the case in which
// ReadContacts returns false; ImportPimItems does the rest.
bool ImportVcard(ImportSession& session, const std::filesystem::path& input, const ImportOptions&, ImportLog& log,
                 FileCounts& counts, ImportFailure& failure) {
  return ImportPimItems(session, input, log, counts, failure, "not a vCard file (no BEGIN:VCARD)", ReadContacts);
}

}  // namespace host
