// validate_content [CONTENT_ROOT]
//
// Checks every scene, template and asset of a content folder against the types this program
// knows, prints one line per problem and exits non-zero when there is any. It knows only the
// runtime's own registrations; the game's validator test registers the game's types first and
// calls the same rt::RunContentValidator.

#include "runtime/content/ContentValidator.h"
#include "runtime/content/Resources.h"

#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string_view(argv[1]) == "-h" || std::string_view(argv[1]) == "--help"))) {
        std::cerr << "usage: validate_content [CONTENT_ROOT]\n";
        return argc > 2 ? 2 : 0;
    }
    const std::filesystem::path root = argc == 2 ? std::filesystem::path(argv[1]) : rt::Resources::ContentRoot();
    return rt::RunContentValidator(root, std::cout);
}
