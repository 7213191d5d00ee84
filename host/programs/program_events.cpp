/*
 * Forwards an event to the current window system, or drops it when there is none.
 */
#include "host/programs/program_events.h"

#include "host/ui/window_system.h"

namespace host {

void ReportProgramEvent(std::string_view name, nlohmann::ordered_json fields) {
  if (!ui::HasCurrentWindowSystem()) return;
  ui::CurrentWindowSystem().Report(name, std::move(fields));
}

}  // namespace host
