/*
 * Runs the content checks over one folder and turns the outcome into report lines and an exit
 * code. Content types are registered before validation, and the log sink is swapped out only while
 * validation runs.
 */
#include "runtime/content/ContentValidator.h"

#include "runtime/content/Content.h"
#include "runtime/core/Log.h"

#include <ostream>
#include <string>
#include <vector>

namespace rt {

int RunContentValidator(const std::filesystem::path& root, std::ostream& out) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root / "Resources", ec) && !std::filesystem::is_directory(root / "Scenes", ec)) {
        out << root.generic_string() << ": not a content folder (no Resources/ or Scenes/)\n";
        return 2;
    }
    Content::RegisterContentTypes();
    std::vector<std::string> errors, warnings;
    // Loaders also log what they refuse; the report below already names every problem once.
    Log::Sink previous = Log::SetSink([](LogLevel, std::string_view) {});
    // The exit code follows this result and not the list of warnings, which is only printed.
    const bool ok = Content::Validate(root, errors, &warnings);
    Log::SetSink(std::move(previous));
    for (const auto& e : errors) out << e << '\n';
    for (const auto& w : warnings) out << "warning: " << w << '\n';
    out << (ok ? "content is valid" : std::to_string(errors.size()) + " problem(s) found") << '\n';
    return ok ? 0 : 1;
}

}  // namespace rt
