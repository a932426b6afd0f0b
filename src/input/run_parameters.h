#pragma once

#include "platform/message.h"
#include "platform/text.h"
#include "values/text_cutting.h"

namespace diadim {

// The command line's tokens after conversion.
struct RunParameters {
  Text exchangeFileName;          // token 0
  Text lineColor;                 // token 1
  Text labelTextType;             // token 2
  double labelWidthMode = 0;      // token 3: 0 narrow, 1 wide
  double extraTextPlacement = 0;  // token 4: 0 before the number, other after
  double textLift = 0;            // token 7, paper units
  double arrowLength = 0;         // token 8, paper units
  double arrowHalfAngle = 0;      // token 9, degrees
  double labelDecimals = 0;       // token 10
  Text extraText;                 // token 11; empty for "N" or "n"
  Text fitClass;                  // token 14; "z" or "Z": no fit class
  Text fitTableFileName;          // token 15; taken only when the fit table is read
  Text toleranceTextType;         // token 16
  Text labelMark;                 // token 17
};

// The command line cut at every single blank, empty tokens kept.
Fields commandTokens(const Text& argumentText);

// The token as failure messages name it: token 10 (label decimals).
Message tokenName(int position);

// Token `position`; a missing one fails with "subscript out of range".
const Text& tokenAt(const Fields& tokens, int position);

// Converts the tokens in the order 1, 2, 16, 3, 4, 11, 5, 6, 8, 7, 9, 10, 12,
// 13, 14, 17, so that of several bad tokens the first in this order is
// reported. Token 0 is taken when the exchange file's path is formed, and
// token 15 only when the fit table is read.
RunParameters readRunParameters(const Fields& tokens);

// A fit class is given unless it is exactly "z" or "Z".
bool fitClassGiven(const RunParameters& parameters);

}  // namespace diadim
