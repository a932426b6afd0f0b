#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "base/text.h"

namespace diadim {

// The fit table file as diadim reads it and fitgen writes it. Each row holds
// fields cut at "/": the code, the size bound in mm, the upper and the lower
// deviation text. The first row is a heading that no lookup examines.

// The most rows a table holds, its heading included; the 1002nd stops the run.
constexpr std::size_t kMaxFitTableRows = 1001;

constexpr char32_t kFitFieldSeparator = U'/';

// The upper text of a row that has one deviation text only (the js classes):
// exactly one blank.
constexpr std::u32string_view kSingleToleranceMark = U" ";

// The fundamental-deviation letters of ISO 286 in its order, lower case, js
// after j; and the grades a fit table holds (ISO 286 has 01 and 0 besides).
constexpr std::array<std::u32string_view, 28> kDeviationLetters = {
    U"a", U"b", U"c", U"cd", U"d", U"e", U"ef", U"f", U"fg", U"g", U"h", U"j",  U"js", U"k",
    U"m", U"n", U"p", U"r",  U"s", U"t", U"u",  U"v", U"x",  U"y", U"z", U"za", U"zb", U"zc"};
constexpr int kLowestTableGrade = 1;
constexpr int kHighestTableGrade = 18;

// The label a code shows: js5 ... js9 and JS5 ... JS9 for the short codes 5j
// ... 9j and 5J ... 9J, every other code as it stands.
Text classLabelOf(std::u32string_view code);

// Whether a row is of the fit class a lookup asks for. A class of one or two
// characters is the row's key, its first two characters (or the whole row when
// it is shorter), so h7 also finds a row h7x, and H1 the rows of H10. A longer
// class is the row's class label, field 0 after the js shorthand, as a whole:
// H10 finds H10 rows and neither H1 nor H100 rows, js6 finds 6j rows.
bool isRowOfClass(std::u32string_view row, std::u32string_view fitClass);

// The code a table holds for a class label: the short code of js5 ... JS9,
// every other label as it stands (js10 stays js10).
Text codeOf(std::u32string_view classLabel);

// Whether a row's deviation texts are numbers a drawing can show: plain
// decimals (0, -0.008, +0.021); for a single text, the upper one the blank
// mark, the lower one may also be ±N or +-N.
bool areDeviationNumbers(std::u32string_view upper, std::u32string_view lower);

// A row with deviations: "code/sizeBound/upper/lower".
Text fitRowText(const Text& code, double sizeBound, const Text& upper, const Text& lower);

// A guard row, "code/sizeBound": a class without deviations up to that size,
// so that a lookup that selects it stops the run instead of drawing the class
// without deviations or with another class's.
Text guardRowText(const Text& code, double sizeBound);

}  // namespace diadim
