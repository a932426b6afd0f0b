#pragma once

#include <string>

#include "base/text.h"
#include "drawing/leader_geometry.h"
#include "drawing/text_placement.h"
#include "input/exchange_reader.h"
#include "input/run_parameters.h"
#include "platform/system_path.h"

namespace diadim {

// The answer in its fixed order, each record ended by CR LF, and one more CR LF
// at the end: 14 lines with a fit class, 10 without.
Text composeAnswer(const RunParameters& parameters, const DrawingContext& context,
                   const LeaderGeometry& leader, const TextPlacement& texts);

// The answer's bytes in the code page, as they replace the exchange file.
std::string encodeAnswer(const Text& answer);

// Replaces the exchange file with the answer, so that it either keeps the
// host's content or holds the whole answer. hostBytes are the file's content
// as the run read it, written back should a write into the file itself fail.
void writeExchangeFile(const SystemPath& exchangeFilePath, const std::string& answerBytes,
                       const std::string& hostBytes);

}  // namespace diadim
