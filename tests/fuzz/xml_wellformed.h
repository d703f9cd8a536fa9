#pragma once
// A check that a document is well-formed XML 1.0 in UTF-8, for the harnesses of the vector outputs: valid UTF-8,
// only characters that XML allows, one root element, tags that nest, quoted attributes named once per element,
// and references that name a predefined entity or an allowed character. Declarations, processing instructions,
// comments and CDATA sections are passed over (a document type declaration up to its ">"); no DTD is read.

#include <string>
#include <string_view>

namespace fuzz {

// "" for a well-formed document, else what is wrong and at which byte.
std::string XmlWellFormedError(std::string_view Doc);

}  // namespace fuzz
