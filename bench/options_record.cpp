// Writes to standard output the option.dat that bench/run puts on its
// devices: the defaults, with every field of every kind switched on, so that
// a search that finds nothing has tested every field it can test.
//
//   bench_options_record > option.dat

#include <cstdio>

#include "core/options.h"

int main() {
  SearchOptions o{};
  ResetOptions(o);
  o.taskText = 1;
  o.apptText = 1;
  o.contactPersonal = o.contactHome = o.contactWork = 1;
  o.contactEmailWeb = o.contactNotes = o.contactCategories = 1;
  o.mailSender = o.mailRecipients = o.mailSubject = o.mailContent = 1;
  o.callMissed = o.callIncoming = o.callOutgoing = 1;
  o.smsSender = o.smsContent = 1;
  return std::fwrite(&o, sizeof o, 1, stdout) == 1 && std::fflush(stdout) == 0 ? 0 : 1;
}
