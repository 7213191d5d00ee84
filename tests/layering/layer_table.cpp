#include "tests/layering/layer_table.h"

namespace layering {

// Each layer sees the layers it names and, through them, everything beneath.
// The program runs up from base to the launcher; the host implements the
// platform beside the program and sees only base and platform; the launcher
// alone wires the two together.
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
      {"host device reader", {"host/device_reader/"}, {"host"}},
      {"host import", {"host/import/"}, {"host device reader"}},
      {"host fixtures", {"host/fixtures/"}, {"host device reader"}},
      {"launcher", {"launcher/"}, {"shell", "host fixtures"}},
      {"tools", {"tools/"}, {"host fixtures", "host import"}},
      {"tests", {"tests/", "bench/", "fuzz/"}, {"launcher", "tools"}},
  };
  return layers;
}

}  // namespace layering
