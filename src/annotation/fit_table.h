#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "annotation/diameter_label.h"
#include "base/text.h"
#include "input/run_parameters.h"

namespace diadim {

// The fit table file, decoded once, and its rows, views of that text. The text
// has a place of its own, so that the views stay right when the rows move.
// Row 0, the first of the file, is never examined.
struct FitRows {
  std::unique_ptr<const Text> text;
  std::vector<std::u32string_view> rows;
};

// The deviation texts of a fit: an upper one stacked above a lower one, or a
// single one (a js row's, or ±N typed) centred on the label's height.
struct DeviationTexts {
  Text upper;           // a single one's upper text is the mark of one blank
  Text lower;           // the lower one, or the single one
  bool single = false;  // the upper text is exactly one blank
  // In parentheses behind the class label: its deviations or its limit sizes.
  bool inParentheses = false;
};

// What a fit puts on the shelf: a class label, deviation texts, or both. A
// table row shows both, deviations typed on the command line no class label,
// a combined fit (H7/g6) the labels of its two classes and no deviations.
struct FitSelection {
  std::optional<Text> classLabel;  // field 0, with js5 for 5j and so on; H7/g6
  std::optional<DeviationTexts> deviations;
};

// Every field of the decoded file is one row; more than 1001 fail with
// "subscript out of range".
FitRows readFitTable(Text fileText);

// The fit the request asks for. A class: the first row after row 0 of the
// class (isRowOfClass) whose size bound holds the nominal diameter, as the
// label shows it; the diameter is asked for at the first row of the class. No
// such row fails with "subscript out of range" where the scan ends, and so
// does a selected row without deviations: a guard row, code/sizeBound, which
// ends a class's sizes, or a row cut short. A combined fit, H7/g6: a row of
// each class, looked up as each alone would be, and both labels. Deviations
// typed on the command line: judged here, after the drawing was read, and
// shown as typed; they need no table (none is read for them). A token of none
// of the forms fails here, and so does a tolerance style (token 12) that the
// form cannot be written in, before any row is looked up. A class alone shows
// its label only (the row is still selected); its limit sizes replace the
// deviations.
FitSelection selectFit(const FitRequest& request, const std::optional<FitRows>& table,
                       NominalDiameter& diameter);

}  // namespace diadim
