/*
 * Reads XML in one pass over its bytes and appends an Element for each start tag. A stack of the
 * elements still open ties the pass together: it decides which element receives character data,
 * which end tag may come next and what the ancestors of a new element are. Errors leave through
 * malformed with a byte offset. withClass and numberOf then query the finished list.
 */
#include "svg_scan.h"

#include <charconv>
#include <stdexcept>

namespace diadim::preview::testing {

namespace {

[[noreturn]] void malformed(const std::string& why, std::size_t at) {
  throw std::runtime_error("malformed XML at byte " + std::to_string(at) + ": " + why);
}

// Knows only the five names predefined by XML, so a numeric reference such as &#38; is rejected.
// The offset of the raw text in the document is passed in to make the error positions count from
// the document's start.
std::string resolveEntities(const std::string& raw, std::size_t at) {
  std::string text;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '&') {
      text.push_back(raw[i]);
      continue;
    }
    const std::size_t end = raw.find(';', i);
    if (end == std::string::npos) {
      malformed("an entity without ';'", at + i);
    }
    const std::string entity = raw.substr(i + 1, end - i - 1);
    if (entity == "amp") {
      text.push_back('&');
    } else if (entity == "lt") {
      text.push_back('<');
    } else if (entity == "gt") {
      text.push_back('>');
    } else if (entity == "quot") {
      text.push_back('"');
    } else if (entity == "apos") {
      text.push_back('\'');
    } else {
      malformed("unknown entity &" + entity + ";", at + i);
    }
    // Stops on the ';', which the loop's own increment then steps over.
    i = end;
  }
  return text;
}

bool isNameChar(char c) {
  return c != ' ' && c != '\n' && c != '\t' && c != '\r' && c != '/' && c != '>' && c != '=';
}

}  // namespace

std::vector<Element> scanXml(const std::string& xml) {
  std::vector<Element> elements;
  // Indices stay valid when the vector grows and moves its elements; pointers would not.
  std::vector<std::size_t> open;  // indices of the elements not yet closed
  std::size_t i = 0;
  while (i < xml.size()) {
    if (xml[i] != '<') {
      const std::size_t next = xml.find('<', i);
      const std::size_t end = next == std::string::npos ? xml.size() : next;
      // Character data outside the root element has no owner and is skipped unread.
      if (!open.empty()) {
        // Appended, because child elements split the text: in <a>x<b/>y</a> the text of a becomes
        // "xy".
        elements[open.back()].text += resolveEntities(xml.substr(i, end - i), i);
      }
      i = end;
      continue;
    }
    if (xml.compare(i, 2, "<?") == 0 || xml.compare(i, 4, "<!--") == 0) {
      const std::size_t end = xml.find(xml[i + 1] == '?' ? "?>" : "-->", i);
      if (end == std::string::npos) {
        malformed("an unclosed declaration or comment", i);
      }
      // The search starts at the terminator, so it finds the terminator's own '>' and not one
      // inside a comment.
      i = xml.find('>', end) + 1;
      continue;
    }
    if (xml.compare(i, 2, "</") == 0) {
      const std::size_t end = xml.find('>', i);
      if (end == std::string::npos) {
        malformed("an unclosed end tag", i);
      }
      const std::string name = xml.substr(i + 2, end - i - 2);
      if (open.empty() || elements[open.back()].name != name) {
        malformed("the end tag </" + name + "> does not match", i);
      }
      open.pop_back();
      i = end + 1;
      continue;
    }
    Element element;
    std::size_t p = i + 1;
    while (p < xml.size() && isNameChar(xml[p])) {
      element.name.push_back(xml[p++]);
    }
    bool selfClosing = false;
    // Each round skips blanks, then either ends the tag or reads one attribute, leaving p just
    // behind what it read.
    for (;;) {
      while (p < xml.size() && (xml[p] == ' ' || xml[p] == '\n' || xml[p] == '\t')) {
        ++p;
      }
      if (p >= xml.size()) {
        malformed("an unclosed tag", i);
      }
      if (xml[p] == '>') {
        ++p;
        break;
      }
      if (xml.compare(p, 2, "/>") == 0) {
        selfClosing = true;
        p += 2;
        break;
      }
      std::string attribute;
      while (p < xml.size() && isNameChar(xml[p])) {
        attribute.push_back(xml[p++]);
      }
      // The length is tested first so that both characters may be read. A stray '/' inside a tag
      // gives an empty attribute name and is refused here, so the loop cannot stand still.
      if (p + 1 >= xml.size() || xml[p] != '=' || (xml[p + 1] != '"' && xml[p + 1] != '\'')) {
        malformed("the attribute " + attribute + " has no quoted value", p);
      }
      const char quote = xml[p + 1];
      const std::size_t end = xml.find(quote, p + 2);
      if (end == std::string::npos) {
        malformed("an unclosed attribute value", p);
      }
      if (element.attributes.count(attribute) != 0) {
        malformed("the attribute " + attribute + " stands twice", p);
      }
      element.attributes[attribute] = resolveEntities(xml.substr(p + 2, end - p - 2), p);
      p = end + 1;
    }
    // Runs before the element itself is opened, so it is not its own ancestor. The outermost comes
    // first, which makes the last entry the direct parent.
    for (const std::size_t index : open) {
      const Element& ancestor = elements[index];
      const auto found = ancestor.attributes.find("class");
      element.ancestors.push_back(found != ancestor.attributes.end() ? found->second
                                                                     : ancestor.name);
    }
    elements.push_back(std::move(element));
    if (!selfClosing) {
      open.push_back(elements.size() - 1);
    }
    i = p;
  }
  if (!open.empty()) {
    malformed("<" + elements[open.back()].name + "> is never closed", xml.size());
  }
  return elements;
}

// The whole attribute must match: class="a b" is found by neither "a" nor "b".
std::vector<Element> withClass(const std::vector<Element>& elements, const std::string& name) {
  std::vector<Element> found;
  for (const Element& element : elements) {
    const auto it = element.attributes.find("class");
    if (it != element.attributes.end() && it->second == name) {
      found.push_back(element);
    }
  }
  return found;
}

double numberOf(const Element& element, const std::string& attribute) {
  const auto it = element.attributes.find(attribute);
  if (it == element.attributes.end()) {
    throw std::runtime_error("<" + element.name + "> has no attribute " + attribute);
  }
  double value = 0;
  const std::string& text = it->second;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the attribute: "12px" stops early at the 'p' and is refused, as is an
  // empty value.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
    throw std::runtime_error("the attribute " + attribute + "=\"" + text + "\" is not a number");
  }
  return value;
}

}  // namespace diadim::preview::testing
