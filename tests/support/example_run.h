#pragma once

#include <string>

// The run tests' shared example: a circle of radius 12.5 at (100, 50), hp2 up
// to its right and hp4 further right, and a fit table with the one row of h7
// that covers it.
namespace diadim::testing {

inline const std::string kExampleDrawing =
    "hcw 2.5 3.5 5\r\nhcd 0.5 0.75 1\r\nhch 2.5 3.5 5\r\nlg1\r\nly3\r\nhs 1 1 5\r\n"
    "ci 100 50 12.5\r\nhp1  0 0\r\nhp2  115 70\r\nhp3   130 70\r\nhp4   130 70\r\n";
inline const std::string kFitTableHeading = "code/size bound/upper/lower\r\n";
inline const std::string kH7FitTable = kFitTableHeading + "h7/30/0/-0.021\r\n";

// The example's command line with the given fit class, for drawing.txt and
// fits.txt in the current folder.
inline std::string exampleCommand(const std::string& fitClass = "h7") {
  return "drawing.txt 2 2 0 0 0 0 1 3 15 0 N 0 0 " + fitClass + " fits.txt 1 D";
}

}  // namespace diadim::testing
