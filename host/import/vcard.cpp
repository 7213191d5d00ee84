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

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <span>
#include <unordered_map>

#include "base/text.h"
#include "host/import/import_text.h"
#include "host/import/importers.h"
#include "host/import/vcard_lines.h"
#include "host/store/pim/ole_date.h"

namespace host {

namespace {

// A contact property's place in the item, found when this is compiled.
consteval std::size_t Contact(std::string_view name) { return PimPropertyIndex(kContactProperties, name); }

// The parts of a value at its unescaped `separator`, each with its escapes
// resolved, as SplitVcardValue makes them. A value without a backslash
// (most are) is viewed in place; the views live until the next Split.
class ValueParts {
 public:
  void Split(std::string_view value, char separator) {
    parts_.clear();
    if (value.find('\\') != std::string_view::npos) {
      owned_ = SplitVcardValue(value, separator);
      parts_.assign(owned_.begin(), owned_.end());
      return;
    }
    std::size_t start = 0;
    for (auto end = value.find(separator); end != std::string_view::npos; end = value.find(separator, start)) {
      parts_.push_back(value.substr(start, end - start));
      start = end + 1;
    }
    parts_.push_back(value.substr(start));
  }
  // Empty past the last part.
  std::string_view operator[](std::size_t i) const { return i < parts_.size() ? parts_[i] : std::string_view(); }
  std::span<const std::string_view> All() const { return parts_; }

 private:
  std::vector<std::string_view> parts_;
  std::vector<std::string> owned_;
};

// The parts that are not empty, with `separator` between them.
void JoinInto(std::string& joined, std::span<const std::string_view> parts, std::string_view separator) {
  joined.clear();
  for (const auto part : parts) {
    if (part.empty()) continue;
    if (!joined.empty()) joined.append(separator);
    joined.append(part);
  }
}

std::string Join(std::span<const std::string_view> parts, std::string_view separator) {
  std::string joined;
  JoinInto(joined, parts, separator);
  return joined;
}

// `value` with its escapes resolved: the value itself when it has none,
// else a copy in `buffer`.
std::string_view Unescaped(std::string_view value, std::string& buffer) {
  if (value.find('\\') == std::string_view::npos) return value;
  buffer = UnescapeVcardValue(value);
  return buffer;
}

// Whether `property` has the type `type`, or its "x-" form.
bool HasTypeOrExtension(const VcardProperty& property, std::string_view type) {
  for (const auto& t : property.types)
    if (t == type || (t.size() == type.size() + 2 && t.starts_with("x-") && t.ends_with(type))) return true;
  return false;
}

// The contact properties of one kind of address: street, city, state,
// postal code, country.
constexpr std::size_t kAddressFields = 5;
struct AddressProperties {
  std::array<std::size_t, kAddressFields> fields;
};
constexpr AddressProperties kHomeAddress{{Contact("HomeAddressStreet"), Contact("HomeAddressCity"),
                                          Contact("HomeAddressState"), Contact("HomeAddressPostalCode"),
                                          Contact("HomeAddressCountry")}};
constexpr AddressProperties kBusinessAddress{{Contact("BusinessAddressStreet"), Contact("BusinessAddressCity"),
                                              Contact("BusinessAddressState"), Contact("BusinessAddressPostalCode"),
                                              Contact("BusinessAddressCountry")}};
constexpr AddressProperties kOtherAddress{{Contact("OtherAddressStreet"), Contact("OtherAddressCity"),
                                           Contact("OtherAddressState"), Contact("OtherAddressPostalCode"),
                                           Contact("OtherAddressCountry")}};

// One builder reads every card of a file: its buffers are kept from card to
// card.
class ContactBuilder {
 public:
  ContactBuilder() : item_(kContactsSchema) {}

  // Takes every property of `card` the contact can hold; each one it
  // cannot is left out with a note.
  void Take(const VcardCard& card);
  const PimItem& Item() const { return item_; }
  const std::vector<std::string>& Notes() const { return notes_; }

 private:
  void SetText(std::size_t property, std::string_view text) {
    if (!text.empty()) item_.SetAt(property, LenientUtf16(text));
  }
  // False when every one of `properties` is taken.
  bool SetFirstFree(std::span<const std::size_t> properties, std::string_view text);
  void AppendText(std::size_t property, std::string_view text, std::string_view separator);
  void SetAppendedTexts();
  void TakeProperty(const VcardProperty& property, const std::string& label, std::string& formattedName);
  void TakeName(const VcardProperty& property);
  void TakeFormattedName(const std::string& name);
  void TakePhone(const VcardProperty& property, const std::string& label);
  void TakeAddress(const VcardProperty& property);
  void TakeDate(std::size_t target, const VcardProperty& property);
  void TakeRelated(const std::string& relation, std::string_view name);
  void LeaveOut(const VcardProperty& property, std::string_view why);

  PimItem item_;
  // Texts that gather the values of several properties (Body, Categories,
  // Children), set once the card is read.
  std::map<std::size_t, std::string> appended_;
  std::vector<std::string> notes_;
  ValueParts parts_;
  ValueParts items_;  // of one part
  std::string joined_;
  std::string unescaped_;
};

bool ContactBuilder::SetFirstFree(std::span<const std::size_t> properties, std::string_view text) {
  if (text.empty()) return true;
  for (auto property : properties) {
    if (!item_.IsSetAt(property)) {
      item_.SetAt(property, LenientUtf16(text));
      return true;
    }
  }
  return false;
}

void ContactBuilder::AppendText(std::size_t property, std::string_view text, std::string_view separator) {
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
                   QuotedExcerpt(TrimBlanks(property.value)) + " " + std::string(why) +
                   "; the card is kept without it");
}

void ContactBuilder::TakeName(const VcardProperty& property) {
  static constexpr std::size_t kNameParts[] = {Contact("LastName"), Contact("FirstName"), Contact("MiddleName"),
                                               Contact("Title"), Contact("Suffix")};
  parts_.Split(property.value, ';');
  // A part may itself be a list ("Ann,Marie"): its items are one text.
  for (std::size_t i = 0; i < std::size(kNameParts); ++i) {
    items_.Split(parts_[i], ',');
    JoinInto(joined_, items_.All(), " ");
    SetText(kNameParts[i], joined_);
  }
}

void ContactBuilder::TakeFormattedName(const std::string& name) {
  const std::string_view trimmed = TrimBlanks(name);
  const auto space = trimmed.rfind(' ');
  if (space == std::string_view::npos) {
    SetText(Contact("FirstName"), trimmed);
    return;
  }
  SetText(Contact("FirstName"), TrimBlanks(trimmed.substr(0, space)));
  SetText(Contact("LastName"), trimmed.substr(space + 1));
}

// The contact property of a phone number by its types (or the label of its
// group); a number whose property is taken goes to the next free one.
void ContactBuilder::TakePhone(const VcardProperty& property, const std::string& label) {
  std::string_view number = TrimBlanks(Unescaped(property.value, unescaped_));
  // A number written as a URI ("tel:+1-555-0144", vCard 4.0) is kept
  // without its scheme; an ";ext=" part stays.
  if (AsciiLower(number.substr(0, 4)) == "tel:") number = TrimBlanks(number.substr(4));
  if (number.empty()) return;
  auto has = [&](std::string_view type) {
    return HasTypeOrExtension(property, type) || label.find(type) != std::string::npos;
  };
  static constexpr std::size_t kAnyVoice[] = {Contact("HomeTelephoneNumber"),      Contact("Home2TelephoneNumber"),
                                              Contact("BusinessTelephoneNumber"),  Contact("Business2TelephoneNumber"),
                                              Contact("MobileTelephoneNumber"),    Contact("CarTelephoneNumber"),
                                              Contact("RadioTelephoneNumber"),     Contact("PagerNumber"),
                                              Contact("AssistantTelephoneNumber"), Contact("HomeFaxNumber"),
                                              Contact("BusinessFaxNumber")};
  // The number's own properties first, then any voice number.
  std::array<std::size_t, 2 + std::size(kAnyVoice)> order{};
  std::size_t own = 0;
  auto prefer = [&](std::initializer_list<std::size_t> properties) {
    for (auto p : properties) order[own++] = p;
  };
  const bool fax = has("fax");
  if (has("assistant") || property.HasType("x-evolution-assistant"))
    prefer({Contact("AssistantTelephoneNumber")});
  else if (has("pager"))
    prefer({Contact("PagerNumber")});
  else if (has("car"))
    prefer({Contact("CarTelephoneNumber")});
  else if (has("radio"))
    prefer({Contact("RadioTelephoneNumber")});
  else if (has("cell") || has("mobile") || has("iphone"))
    prefer({Contact("MobileTelephoneNumber")});
  else if (fax && has("home"))
    prefer({Contact("HomeFaxNumber"), Contact("BusinessFaxNumber")});
  else if (fax)
    prefer({Contact("BusinessFaxNumber"), Contact("HomeFaxNumber")});
  else if (has("work"))
    prefer({Contact("BusinessTelephoneNumber"), Contact("Business2TelephoneNumber")});
  else if (has("home"))
    prefer({Contact("HomeTelephoneNumber"), Contact("Home2TelephoneNumber")});
  std::copy(std::begin(kAnyVoice), std::end(kAnyVoice), order.begin() + static_cast<std::ptrdiff_t>(own));
  if (!SetFirstFree(std::span(order).first(own + std::size(kAnyVoice)), number))
    LeaveOut(property, "finds every one of the contact's numbers taken");
}

void ContactBuilder::TakeAddress(const VcardProperty& property) {
  parts_.Split(property.value, ';');
  std::array<std::string_view, 7> parts;
  for (std::size_t i = 0; i < parts.size(); ++i) parts[i] = parts_[i];
  if (Join(parts, "").empty()) return;
  const std::string street = Join(std::span(parts).first(3), "\r\n");
  const AddressProperties* kind = &kOtherAddress;
  if (property.HasType("home"))
    kind = &kHomeAddress;
  else if (property.HasType("work"))
    kind = &kBusinessAddress;
  const std::array<const AddressProperties*, 4> kinds = {kind, &kOtherAddress, &kHomeAddress, &kBusinessAddress};
  for (const auto* candidate : kinds) {
    const auto& fields = candidate->fields;  // street, city, state, postal code, country
    if (item_.IsSetAt(fields[0]) || item_.IsSetAt(fields[1]) || item_.IsSetAt(fields[3])) continue;
    SetText(fields[0], street);
    for (std::size_t i = 1; i < kAddressFields; ++i) SetText(fields[i], parts[i + 2]);
    return;
  }
  LeaveOut(property, "finds each of the contact's three addresses taken");
}

// A date as "YYYYMMDD", "YYYY-MM-DD", either with a time after "T".
std::optional<CivilTime> ParseCardDate(std::string_view text) {
  text = TrimBlanks(text);
  text = text.substr(0, text.find('T'));
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9')
      digits += c;
    else if (c != '-')
      return std::nullopt;
  }
  if (digits.size() != 8 || text.starts_with("--")) return std::nullopt;
  CivilTime civil;
  civil.year = std::stoi(digits.substr(0, 4));
  civil.month = std::stoi(digits.substr(4, 2));
  civil.day = std::stoi(digits.substr(6, 2));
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
void ContactBuilder::TakeDate(std::size_t target, const VcardProperty& property) {
  const std::string_view value = TrimBlanks(property.value);
  if (value.empty()) return;
  if (AsciiLower(property.Parameter("VALUE").value_or("")) == "text")
    return LeaveOut(property, "is a text, not a date");
  if (value.starts_with("--")) return LeaveOut(property, "has no year");
  const auto civil = ParseCardDate(value);
  if (!civil) return LeaveOut(property, "is not a date with a year");
  if (HasPlaceholderYear(property, *civil)) return LeaveOut(property, "has no year (X-APPLE-OMIT-YEAR)");
  item_.SetAt(target, CivilToOleDate(*civil));
}

void ContactBuilder::TakeRelated(const std::string& relation, std::string_view name) {
  if (relation.find("spouse") != std::string::npos || relation.find("partner") != std::string::npos)
    SetText(Contact("Spouse"), name);
  else if (relation.find("child") != std::string::npos)
    AppendText(Contact("Children"), name, ", ");
  else if (relation.find("assistant") != std::string::npos)
    SetText(Contact("AssistantName"), name);
}

void ContactBuilder::TakeProperty(const VcardProperty& property, const std::string& label, std::string& formattedName) {
  // A view: compared with each name below by length first.
  const std::string_view name = property.name;
  const std::string_view text = Unescaped(property.value, unescaped_);
  if (name == "N")
    TakeName(property);
  else if (name == "FN")
    formattedName = text;
  else if (name == "NICKNAME") {
    parts_.Split(property.value, ',');
    SetText(Contact("Nickname"), Join(parts_.All(), ", "));
  } else if (name == "ORG") {
    parts_.Split(property.value, ';');
    SetText(Contact("CompanyName"), parts_[0]);
    SetText(Contact("Department"), parts_[1]);
  } else if (name == "TITLE")
    SetText(Contact("JobTitle"), text);
  else if (name == "NOTE")
    AppendText(Contact("Body"), text, "\r\n");
  else if (name == "CATEGORIES") {
    parts_.Split(property.value, ',');
    AppendText(Contact("Categories"), Join(parts_.All(), ", "), ", ");
  } else if (name == "URL") {
    if (!SetFirstFree(std::array{Contact("WebPage")}, text))
      LeaveOut(property, "is a second web page; the contact holds one");
  } else if (name == "TEL")
    TakePhone(property, label);
  else if (name == "EMAIL") {
    if (!SetFirstFree(std::array{Contact("Email1Address"), Contact("Email2Address"), Contact("Email3Address")},
                      TrimBlanks(text)))
      LeaveOut(property, "is a fourth e-mail address; the contact holds three");
  } else if (name == "ADR")
    TakeAddress(property);
  else if (name == "BDAY")
    TakeDate(Contact("Birthday"), property);
  else if (name == "ANNIVERSARY" || name == "X-ANNIVERSARY" || name == "X-MS-ANNIVERSARY" ||
           name == "X-EVOLUTION-ANNIVERSARY")
    TakeDate(Contact("Anniversary"), property);
  else if (name == "X-ABDATE" && label.find("anniversary") != std::string::npos)
    TakeDate(Contact("Anniversary"), property);
  else if (name == "X-SPOUSE" || name == "X-MS-SPOUSE" || name == "X-EVOLUTION-SPOUSE" ||
           name == "X-KADDRESSBOOK-X-SPOUSENAME")
    SetText(Contact("Spouse"), text);
  else if (name == "X-CHILDREN" || name == "X-MS-CHILD" || name == "X-CHILD")
    AppendText(Contact("Children"), text, ", ");
  else if (name == "X-ASSISTANT" || name == "X-MS-ASSISTANT" || name == "X-EVOLUTION-ASSISTANT" ||
           name == "X-KADDRESSBOOK-X-ASSISTANTSNAME")
    SetText(Contact("AssistantName"), text);
  else if (name == "RELATED") {
    for (const auto& type : property.types) TakeRelated(type, text);
  } else if (name == "X-ABRELATEDNAMES")
    TakeRelated(label, text);
}

// The X-ABLABEL of each group, lower case ("_$!<spouse>!$_"): the first one
// a group has.
std::unordered_map<std::string, std::string> GroupLabels(const VcardCard& card) {
  std::unordered_map<std::string, std::string> labels;
  for (const auto& property : card.Properties())
    if (!property.group.empty() && property.name == "X-ABLABEL")
      labels.try_emplace(property.group, AsciiLower(property.value));
  return labels;
}

void ContactBuilder::Take(const VcardCard& card) {
  item_.Clear();
  appended_.clear();
  notes_.clear();
  const auto labels = GroupLabels(card);
  static const std::string kNoLabel;
  std::string formattedName;
  for (const auto& property : card.Properties()) {
    if (property.binary) continue;
    const auto label = property.group.empty() ? labels.end() : labels.find(property.group);
    TakeProperty(property, label == labels.end() ? kNoLabel : label->second, formattedName);
  }
  SetAppendedTexts();
  if (!item_.IsSetAt(Contact("FirstName")) && !item_.IsSetAt(Contact("LastName")) && !formattedName.empty())
    TakeFormattedName(formattedName);
  for (const auto& why : card.dropped) notes_.push_back(why + "; the card is kept without it");
}

std::string CardKey(const VcardCard& card) {
  std::string buffer;
  for (const auto& property : card.Properties()) {
    if (property.name != "UID") continue;
    const std::string_view uid = TrimBlanks(Unescaped(property.value, buffer));
    if (!uid.empty()) return "uid:" + std::string(uid);
  }
  return ContentKey(card.Text());
}

std::string CardName(int number, int line) {
  return "card " + std::to_string(number) + " (line " + std::to_string(line) + ")";
}

}  // namespace

bool ReadContacts(std::string_view bytes, const PimItemSink& onContact, const SkippedItemSink& onBad,
                  const ItemNoteSink& onNote) {
  ContactBuilder builder;
  return ReadVcards(
      bytes,
      [&](const VcardCard& card) {
        builder.Take(card);
        if (onNote)
          for (const auto& note : builder.Notes()) onNote(CardName(card.number, card.line), note);
        onContact(builder.Item(), CardKey(card));
      },
      [&](int number, int line, const std::string& why) { onBad(CardName(number, line), why); });
}

bool ImportVcard(ImportSession& session, const std::filesystem::path& input, const ImportOptions&, ImportLog& log,
                 FileCounts& counts, ImportFailure& failure) {
  return ImportPimItems(session, input, log, counts, failure, "not a vCard file (no BEGIN:VCARD)", ReadContacts);
}

}  // namespace host
