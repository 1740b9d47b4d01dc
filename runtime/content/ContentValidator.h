#pragma once
// The content validator as a function, so that every program that knows more types (the game's
// own validator test, the tool) runs the same checks after its own registrations.

#include <filesystem>
#include <iosfwd>

namespace rt {

// Validates the content root (see Content::Validate), writes one line per problem (warnings
// prefixed "warning: ", which do not fail the check) to out and a
// closing summary line, and returns the process exit code: 0 when the content is sound, 1 when
// it has problems, 2 when the root is not a content folder.
int RunContentValidator(const std::filesystem::path& root, std::ostream& out);

}  // namespace rt
