#pragma once

#include <optional>
#include <vector>

#include "base/message.h"
#include "base/text.h"
#include "input/tolerance_form.h"
#include "platform/system_path.h"
#include "values/text_cutting.h"

namespace diadim {

// The fit that token 14 asks for, when it is not "z" or "Z": its form, and the
// table a class or a combined fit is looked up in (token 15).
struct FitRequest {
  Text fitClass;                // token 14 as written
  ToleranceForm form;           // a class, a combined fit, deviations typed ...
  SystemPath fitTableFileName;  // token 15, as the system's name
  // What to do when token 14 or 15 fails on a command line whose blanks
  // shifted its tokens (see shiftedTokensHint); none where they did not.
  std::optional<Message> shiftedTokens = std::nullopt;
  // Token 12, a whole number, how the tolerance is written: 0 the class label
  // with its deviations, 1 the class label alone, 2 the deviations and 3 the
  // limit sizes in parentheses after it. Judged where the fit is selected,
  // since the form decides which of them can be drawn.
  double toleranceStyle = 0;
};

// The command line's tokens after conversion, each field named as its token
// (Token below).
struct RunParameters {
  SystemPath exchangeFileName;  // as the system's name
  Text lineColor;
  Text labelTextType;
  double labelWidthMode = 0;      // 0 narrow, 1 wide
  double extraTextPlacement = 0;  // 0 before the number, other after
  double textLift = 0;            // paper units
  double arrowLength = 0;         // paper units
  double arrowHalfAngle = 0;      // degrees
  double labelDecimals = 0;
  Text extraText;  // empty for "N" or "n"
  // How many equal circles the dimension stands for: 2 and more write
  // 4×φ10; 0 and 1 write no count.
  double diameterCount = 0;
  std::optional<FitRequest> fit;  // none for "z" or "Z"
  Text toleranceTextType;
  Text labelMark;
  // What to do when a token fails on a command line whose blanks shifted its
  // tokens (see shiftedTokensHint), for the sites that convert a token later.
  std::optional<Message> shiftedTokens;
};

// The command line's tokens in the system's form, so that the two file names
// reach the system as the host wrote them; the others are decoded as they are
// converted.
using CommandTokens = std::vector<SystemString>;

// The command line cut at every single blank, empty tokens kept. (A blank is
// never part of a code page 932 character, so the bytes cut where the text
// would.)
CommandTokens commandTokens(const SystemString& argumentText);

// What a start asks for: a run, or, when its only token is --help, /? or
// --version (blanks may follow it), what diadim is or its version, shown
// instead of a run.
enum class StartRequest { run, usage, version };
StartRequest startRequest(const CommandTokens& tokens);

// The tokens by their place on the command line, counted from 0.
enum class Token {
  exchangeFileName,
  lineColor,
  labelTextType,
  labelWidthMode,
  extraTextPlacement,
  unused5,
  unused6,
  textLift,
  arrowLength,
  arrowHalfAngle,
  labelDecimals,
  extraText,
  toleranceStyle,
  diameterCount,
  fitClass,
  fitTableFileName,
  toleranceTextType,
  labelMark,
};

// The highest count token 13 takes: 9999×φ10.
constexpr double kMaxDiameterCount = 9999;

// The token; a missing one fails with "subscript out of range".
const SystemString& tokenAt(const CommandTokens& tokens, Token token);

// The token as failure messages name it: token 10 (label decimals).
Message tokenName(Token token);

// What to do when a token fails on a command line whose blanks shifted its
// tokens, since the host cuts it at every single blank: two blanks in a row
// give an empty token (named), a blank inside a token (H 7) one token more
// than 18 (the last one named). None for a command line of 18 tokens, blanks
// at its end aside. Asked for only where a token fails: 19 tokens and more
// are no failure of their own.
std::optional<Message> shiftedTokensHint(const CommandTokens& tokens);

// Converts the tokens in a fixed order that is not that of their places (the
// texts 1, 2 and 16 before the numbers): of several bad tokens the first in
// that order is reported, and a designer who mends them one by one meets them
// in the same order in every release. Token 15 is taken only when a fit is asked
// for, that is unless token 14 is exactly "z" or "Z". Tokens 12 (but for "z")
// and 13 are whole numbers, and 1.5 fails with "invalid argument"; so does a
// count (token 13) below 0 or above kMaxDiameterCount, and a count of 2 or
// more while the extra text begins with a count of its own (4×). A number
// token that is no number says what was typed where its characters show it
// (4x in token 13, a full-width ３).
RunParameters readRunParameters(const CommandTokens& tokens);

}  // namespace diadim
