#pragma once
// The layers of this tree, bottom first.

#include <vector>

#include "tests/layering/include_order.h"

namespace layering {

const std::vector<Layer>& TreeLayers();

}  // namespace layering
