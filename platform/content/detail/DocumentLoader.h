#pragma once
// Reads a template or scene file and expands every template instance in it into plain objects,
// with the instance's overrides applied.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/LoadError.h"
#include "platform/content/detail/Document.h"

namespace platform::detail {

// Finds an already expanded template by name (with the chain of templates being expanded, to
// catch a template that includes itself).
using TemplateSource =
    std::function<Loaded<std::shared_ptr<const Document>>(const std::string& name, std::vector<std::string>& chain)>;

// Parses a JSON file; the error names the line and column.
Loaded<Json> ParseFile(const std::string& contentDir, const std::string& file);

Loaded<std::shared_ptr<const Document>> ExpandDocument(const std::string& kind, const std::string& name,
                                                       const std::string& file, Json root,
                                                       std::vector<std::string>& chain, const TemplateSource& templates);

// The names of the templates a parsed file instantiates directly, in order, without repeats.
std::vector<std::string> DirectTemplates(const Json& root);

}  // namespace platform::detail
