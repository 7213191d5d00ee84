#include "tests/layering/layer_table.h"

namespace layering {

// Each layer sees the layers it names and, through them, everything beneath.
// The program runs up from base to the launcher; the host implements the
// platform beside the program and sees only base and platform; the launcher
// alone wires the two together.
//
// Inside the host, the device's settings come first and the files at host/'s
// top (the file descriptor owner) next; the services (text, time, telephony,
// files, stores), the device.json reader and the window system stand on
// those; the device programs stand on the window system, the files and the
// stores; the importers and the fixtures write devices through the reader,
// the files and the stores and never reach the window system.
const std::vector<Layer>& TreeLayers() {
  static const std::vector<Layer> layers = {
      {"base", {"base/"}, {}},
      {"platform", {"platform/"}, {"base"}},
      {"resources", {"resources/"}, {"platform"}},
      {"core", {"core/"}, {"resources"}},
      {"search", {"search/files/", "search/pim/", "search/messages/"}, {"core"}},
      {"search run", {"search/run/"}, {"search"}},
      {"dialogs", {"dialogs/"}, {"search run"}},
      {"viewer", {"viewer/"}, {"dialogs"}},
      {"shell", {"shell/"}, {"viewer"}},
      {"host device", {"host/device/"}, {"platform"}},
      {"host", {"host/"}, {"host device"}},
      {"host text", {"host/text/"}, {"host"}},
      {"host time", {"host/time/"}, {"host"}},
      {"host telephony", {"host/telephony/"}, {"host"}},
      {"host fs", {"host/fs/"}, {"host time"}},
      {"host store", {"host/store/"}, {"host time"}},
      {"host device reader", {"host/device_reader/"}, {"host time"}},
      {"host ui", {"host/ui/"}, {"host time"}},
      {"host programs", {"host/programs/"}, {"host ui", "host fs", "host store"}},
      {"host import", {"host/import/"}, {"host device reader", "host fs", "host store"}},
      {"host fixtures", {"host/fixtures/"}, {"host device reader", "host fs", "host store"}},
      {"launcher", {"launcher/"}, {"shell", "host programs", "host fixtures", "host text", "host telephony"}},
      {"tools", {"tools/"}, {"host fixtures", "host import"}},
      {"tests", {"tests/", "bench/", "fuzz/"}, {"launcher", "tools"}},
  };
  return layers;
}

}  // namespace layering
