/*
 * Appends each item display to one process-wide list, which outlives the PimDisplayLog, and
 * reports it as an event.
 */
#include "host/programs/display_log.h"

#include "host/programs/program_events.h"

namespace host {

namespace {

std::vector<PimDisplayEvent>& Events() {
  static std::vector<PimDisplayEvent> events;
  return events;
}

void RecordPimDisplay(const PimDisplayEvent& event) {
  Events().push_back(event);
  ReportProgramEvent("display", {{"folder", event.folderNumber}, {"position", event.position}});
}

}  // namespace

PimDisplayLog::PimDisplayLog() : previous_(SetPimDisplayHandler(RecordPimDisplay)) {}

// Nested logs must end in reverse order, or a stale handler is put back.
PimDisplayLog::~PimDisplayLog() { SetPimDisplayHandler(previous_); }

// This is the live list, so later displays and clears change it.
const std::vector<PimDisplayEvent>& RecordedPimDisplays() { return Events(); }

void ClearRecordedPimDisplays() { Events().clear(); }

}  // namespace host
