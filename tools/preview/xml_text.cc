/*
 * Walks the text once, gathering ordinary characters in a run that is converted to UTF-8 in one
 * piece when an entity or the end interrupts it.
 */
#include "xml_text.h"

namespace diadim::preview {

namespace {

bool allowedInXml(char32_t c) {
  // The gap from 0xD800 to 0xDFFF excludes surrogates.
  return c == U'\t' || c == U'\n' || c == U'\r' || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

std::string xmlText(const Text& text) {
  std::string xml;
  Text run;
  const auto flush = [&] {
    xml += toUtf8(run);
    run.clear();
  };
  for (const char32_t c : text) {
    const char* entity = c == U'&'    ? "&amp;"
                         : c == U'<'  ? "&lt;"
                         : c == U'>'  ? "&gt;"
                         : c == U'"'  ? "&quot;"
                         : c == U'\'' ? "&apos;"
                                      : nullptr;
    if (entity != nullptr) {
      // Write the pending run first, or the entity would land ahead of the characters before it.
      flush();
      xml += entity;
    } else {
      run.push_back(allowedInXml(c) ? c : U'\uFFFD');
    }
  }
  flush();
  return xml;
}

}  // namespace diadim::preview
