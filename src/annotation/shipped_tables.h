#pragma once

#include <vector>

#include "base/text.h"

namespace diadim {

// The names of the fit tables that come with diadim (its data folder) which
// hold the class, in the order of their names: from the list made of data/
// when diadim is built, so that no table is read to say where a class is.
std::vector<Text> shippedTablesHolding(const Text& fitClass);

}  // namespace diadim
