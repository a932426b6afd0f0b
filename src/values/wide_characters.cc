/*
 * Converts text between half-width and full-width forms and computes its width on the host. toWide
 * looks one character ahead to join a kana with its sound mark. firstFullWidth and toHalfWidth
 * both rest on halfWidthOf, so the first finds just what the second would change. The two
 * directions are not inverses: full-width katakana stay as they are, and a full-width blank is
 * dropped.
 */
#include "values/wide_characters.h"

#include <algorithm>
#include <optional>

namespace diadim {

namespace {

// Full-width forms of U+FF61 to U+FF9F, in that order.
constexpr char32_t kFullWidthKana[] = {
    U'\u3002', U'\u300C', U'\u300D', U'\u3001', U'\u30FB', U'\u30F2', U'\u30A1', U'\u30A3',
    U'\u30A5', U'\u30A7', U'\u30A9', U'\u30E3', U'\u30E5', U'\u30E7', U'\u30C3', U'\u30FC',
    U'\u30A2', U'\u30A4', U'\u30A6', U'\u30A8', U'\u30AA', U'\u30AB', U'\u30AD', U'\u30AF',
    U'\u30B1', U'\u30B3', U'\u30B5', U'\u30B7', U'\u30B9', U'\u30BB', U'\u30BD', U'\u30BF',
    U'\u30C1', U'\u30C4', U'\u30C6', U'\u30C8', U'\u30CA', U'\u30CB', U'\u30CC', U'\u30CD',
    U'\u30CE', U'\u30CF', U'\u30D2', U'\u30D5', U'\u30D8', U'\u30DB', U'\u30DE', U'\u30DF',
    U'\u30E0', U'\u30E1', U'\u30E2', U'\u30E4', U'\u30E6', U'\u30E8', U'\u30E9', U'\u30EA',
    U'\u30EB', U'\u30EC', U'\u30ED', U'\u30EF', U'\u30F3', U'\u309B', U'\u309C',
};

// Both marks also close the table above, so a mark that joins no kana still gets a full-width form
// of its own.
constexpr char32_t kVoicedMark = U'\uFF9E';
constexpr char32_t kSemiVoicedMark = U'\uFF9F';

// ハ to ホ, whose voiced and semi-voiced forms are the next two code points.
bool isHaToHo(char32_t kana) {
  // These kana stand three apart, plain, voiced, semi-voiced, from U+30CF to U+30DB.
  return kana >= U'\u30CF' && kana <= U'\u30DB' && (kana - U'\u30CF') % 3 == 0;
}

// Full-width kana that take a voiced mark: カ to ト and ハ to ホ, whose voiced
// form is the next code point, and ウ, whose voiced form is ヴ. Only forms that
// code page 932 holds are made.
char32_t voiced(char32_t kana) {
  // The small ッ, U+30C3, lies inside the range, but the code point after it is the plain ツ. Kana
  // already voiced would pass too, so the argument must come from the table, which holds none.
  if ((kana >= U'\u30AB' && kana <= U'\u30C8' && kana != U'\u30C3') || isHaToHo(kana)) {
    return kana + 1;
  }
  // 0 means that there is no combined form, and toWide then writes kana and mark apart.
  return kana == U'\u30A6' ? U'\u30F4' : 0;
}

std::optional<Text> halfWidthOf(char32_t c) {
  if (c >= U'\uFF01' && c <= U'\uFF5E') {
    // The two ranges run in parallel: U+FF11 less 0xFEE0 is U+0031, the digit 1.
    return Text(1, static_cast<char32_t>(c - 0xFEE0));
  }
  if (c == U'\u2212') {
    return Text(U"-");
  }
  if (c == kFullWidthBlank) {
    // An empty text, unlike nullopt, still counts as a character to convert, so firstFullWidth
    // reports the blank and toHalfWidth removes it.
    return Text();
  }
  return std::nullopt;
}

bool takesOneByte(char32_t character) {
  return character <= U'\x7F' || (character >= U'\uFF61' && character <= U'\uFF9F');
}

}  // namespace

Text toWide(const Text& text) {
  Text wide;
  wide.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U' ') {
      wide.push_back(kFullWidthBlank);
    } else if (c >= 33 && c <= 126) {
      wide.push_back(c - 33 + U'\uFF01');
    } else if (c >= U'\uFF61' && c <= U'\uFF9F') {
      const char32_t kana = kFullWidthKana[c - U'\uFF61'];
      // 0 after the last character matches neither mark.
      const char32_t next = i + 1 < text.size() ? text[i + 1] : 0;
      const char32_t combined = next == kVoicedMark                         ? voiced(kana)
                                : next == kSemiVoicedMark && isHaToHo(kana) ? kana + 2
                                                                            : 0;
      if (combined != 0) {
        wide.push_back(combined);
        // The mark is already part of the combined character and must not be written again.
        ++i;
      } else {
        wide.push_back(kana);
      }
    } else {
      wide.push_back(c);
    }
  }
  return wide;
}

std::size_t firstFullWidth(const Text& text) {
  const auto found =
      std::find_if(text.begin(), text.end(), [](char32_t c) { return halfWidthOf(c).has_value(); });
  return found == text.end() ? Text::npos : static_cast<std::size_t>(found - text.begin());
}

Text toHalfWidth(const Text& text) {
  Text halfWidth;
  for (const char32_t c : text) {
    halfWidth += halfWidthOf(c).value_or(Text(1, c));
  }
  return halfWidth;
}

double widthByCharacter(const Text& text, double charWidth, double charGap) {
  const auto oneByte = static_cast<double>(std::count_if(text.begin(), text.end(), takesOneByte));
  const double others = static_cast<double>(text.size()) - oneByte;
  // The gap is counted after the last character too. With width 10 and gap 1, one ASCII character
  // and one kanji give 5 + 10 + 2 = 17.
  return (((charWidth / 2) * oneByte) + (charWidth * others)) + (charGap * (oneByte + others));
}

}  // namespace diadim
