#include "host/import/ical_components.h"

#include <algorithm>

#include "host/import/import_text.h"

namespace host {

namespace {

// A BEGIN or END line is short: a longer content line is none, and only
// this much of a line folded over many lines is gathered to tell.
constexpr std::size_t kLongestMarker = 80;

// Components nested deeper than this inside a component of the calendar
// are not read: the parsed tree would be as deep.
constexpr std::size_t kDeepestNesting = 8;

// Components that stand only at the top of a calendar: the BEGIN of one
// inside another means the one before has lost its END.
bool IsTopLevelKind(std::string_view kind) {
  return kind == "VEVENT" || kind == "VTODO" || kind == "VJOURNAL" || kind == "VFREEBUSY" || kind == "VTIMEZONE" ||
         kind == "VAVAILABILITY";
}

// Whether `text` begins with `prefix`, given in upper case, in any case.
bool StartsWithInAnyCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (AsciiUpperChar(text[i]) != prefix[i]) return false;
  return true;
}

class CalendarSplitter {
 public:
  explicit CalendarSplitter(std::string_view bytes) : bytes_(bytes) {}
  std::vector<IcalCalendarText> Split();

 private:
  void ContentLine(std::string_view start, int line, std::size_t begin, std::size_t end);
  void Begin(const std::string& kind, int line, std::size_t begin);
  void End(const std::string& kind, std::size_t end);
  void CloseComponent(std::string fault, std::size_t end = std::string_view::npos);
  void CloseCalendar(std::string missingEnd);

  std::string_view bytes_;
  std::vector<IcalCalendarText> calendars_;
  bool inCalendar_ = false;
  std::vector<std::string> open_;  // the calendar's open component and those inside it, outermost first
  std::size_t deeper_ = 0;         // components open beyond kDeepestNesting
  bool tooDeep_ = false;           // the open component has had some
  std::size_t componentBegin_ = 0;
  int componentLine_ = 0;
};

std::vector<IcalCalendarText> CalendarSplitter::Split() {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::size_t pos = bytes_.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  // The content line being gathered: where it begins, its line, its first
  // bytes unfolded.
  bool gathering = false;
  std::string start;
  std::size_t begin = 0, end = 0;
  int line = 0, number = 0;
  while (pos < bytes_.size()) {
    std::size_t lineEnd = bytes_.find_first_of("\r\n", pos);
    if (lineEnd == std::string_view::npos) lineEnd = bytes_.size();
    std::size_t next = lineEnd;
    if (next < bytes_.size()) next += bytes_.compare(next, 2, "\r\n") == 0 ? 2 : 1;
    ++number;
    const std::string_view physical = bytes_.substr(pos, lineEnd - pos);
    if (gathering && !physical.empty() && (physical[0] == ' ' || physical[0] == '\t')) {
      if (start.size() <= kLongestMarker) start.append(physical.substr(1, kLongestMarker + 1 - start.size()));
    } else {
      if (gathering) ContentLine(start, line, begin, end);
      gathering = true;
      start.assign(physical.substr(0, kLongestMarker + 1));
      begin = pos;
      line = number;
    }
    end = next;
    pos = next;
  }
  if (gathering) ContentLine(start, line, begin, end);
  if (!open_.empty()) CloseComponent("no END:" + open_.front() + " before the end of the file");
  if (inCalendar_) CloseCalendar("no END:VCALENDAR at the end of the file");
  return std::move(calendars_);
}

void CalendarSplitter::ContentLine(std::string_view start, int line, std::size_t begin, std::size_t end) {
  const std::string_view text = TrimBlanks(start);
  if (text.size() > kLongestMarker) return;
  // Most lines are neither a BEGIN nor an END: they are passed over as
  // they stand.
  const bool begins = StartsWithInAnyCase(text, "BEGIN:");
  if (!begins && !StartsWithInAnyCase(text, "END:")) return;
  const std::string kind = AsciiUpper(TrimBlanks(text.substr(begins ? 6 : 4)));
  if (begins)
    Begin(kind, line, begin);
  else
    End(kind, end);
}

void CalendarSplitter::Begin(const std::string& kind, int line, std::size_t begin) {
  const std::string where = " before the next BEGIN:" + kind + " (line " + std::to_string(line) + ")";
  if (kind == "VCALENDAR") {
    if (!open_.empty()) CloseComponent("no END:" + open_.front() + where);
    if (inCalendar_) CloseCalendar("no END:VCALENDAR" + where);
    calendars_.push_back({line, {}, {}});
    inCalendar_ = true;
    return;
  }
  if (!inCalendar_) return;  // text outside a calendar
  if (!open_.empty() && IsTopLevelKind(kind)) CloseComponent("no END:" + open_.front() + where);
  if (open_.empty()) {
    componentBegin_ = begin;
    componentLine_ = line;
  }
  if (open_.size() <= kDeepestNesting) {
    open_.push_back(kind);
    return;
  }
  ++deeper_;
  tooDeep_ = true;
}

void CalendarSplitter::End(const std::string& kind, std::size_t end) {
  if (!inCalendar_) return;
  if (kind == "VCALENDAR") {
    if (!open_.empty()) CloseComponent("no END:" + open_.front() + " before END:VCALENDAR");
    CloseCalendar("");
    return;
  }
  if (open_.empty()) return;  // an END without its BEGIN
  if (deeper_ > 0) {
    --deeper_;
    return;
  }
  // The innermost open component of that kind ends, with those inside it;
  // when that is the outermost one, the component is complete (and closed
  // while its kind is still held).
  const auto found = std::find(open_.rbegin(), open_.rend(), kind);
  if (found == open_.rend()) return;
  const auto ending = std::prev(found.base());
  if (ending == open_.begin()) {
    CloseComponent("", end);
    return;
  }
  open_.erase(ending, open_.end());
}

void CalendarSplitter::CloseComponent(std::string fault, std::size_t end) {
  IcalComponentText component;
  component.kind = open_.front();
  component.line = componentLine_;
  if (fault.empty() && tooDeep_) fault = "components nested more than " + std::to_string(kDeepestNesting) + " deep";
  component.fault = std::move(fault);
  if (component.fault.empty()) component.text = bytes_.substr(componentBegin_, end - componentBegin_);
  calendars_.back().components.push_back(std::move(component));
  open_.clear();
  deeper_ = 0;
  tooDeep_ = false;
}

void CalendarSplitter::CloseCalendar(std::string missingEnd) {
  calendars_.back().missingEnd = std::move(missingEnd);
  inCalendar_ = false;
}

}  // namespace

std::vector<IcalCalendarText> SplitCalendars(std::string_view bytes) { return CalendarSplitter(bytes).Split(); }

}  // namespace host
