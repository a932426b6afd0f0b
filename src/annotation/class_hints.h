#pragma once

#include "base/message.h"
#include "base/text.h"
#include "input/run_parameters.h"

namespace diadim {

// What to do when the user's fit table has no row of `missing`, the class of
// token 14 or one part of its combined fit: the table that comes with diadim
// and holds it (for a fit, holds both parts); else the fitgen command that
// makes one; the class of the other case (Js6: js6 or JS6); that ISO 286 has
// no such grade (h77); or that no table holds the class at all.
Message classAbsentHint(const FitRequest& request, const Text& missing);

// What to do when the table's rows of the class end below the diameter: the
// fitgen command that makes a table of the class (of both classes of a
// combined fit) up to the diameter, or numbers beyond the sizes of ISO 286.
Message sizesEndHint(const FitRequest& request, const Text& fitClass, double diameter);

// What to say of a diameter the table does not cover: that it lies beyond the
// sizes of ISO 286 (3150 mm), where no class is defined, and what to write
// instead; else only that the table does not cover it.
Message tableCoverHint(double diameter);

}  // namespace diadim
