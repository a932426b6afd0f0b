#pragma once

#include <map>
#include <string>
#include <vector>

// A small XML scanner for the tests: enough of XML to read what the preview
// writes and to check that its tags nest.

namespace diadim::preview::testing {

struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;                    // character data directly inside, entities resolved
  std::vector<std::string> ancestors;  // the "class" (or name) of each enclosing element
};

// The elements in document order. Throws std::runtime_error when the document
// is not well formed: a tag that does not close, end tags that do not match,
// an unknown entity, an attribute without a quoted value.
std::vector<Element> scanXml(const std::string& xml);

// The elements whose "class" attribute is the given one.
std::vector<Element> withClass(const std::vector<Element>& elements, const std::string& name);

// An attribute read as a number; throws when it is missing or not a number.
double numberOf(const Element& element, const std::string& attribute);

}  // namespace diadim::preview::testing
