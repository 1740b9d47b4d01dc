/*
 * Turns walkthrough text into WalkStep records, line by line, stopping at the first line that does
 * not read. ParseWalk cuts off comments, blanks and optional numbering, then hands the rest to
 * ParseLine, which picks a branch by the line's opening words and returns either a filled step or
 * nothing with a reason. ParseWalk adds the line number and text to both outcomes, so the verb
 * branches need not know where they are.
 */
#include "tests/game/walkthrough/Walk.h"

#include <charconv>
#include <sstream>

namespace bvtest {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// substr shortens the count to what is there, so an s shorter than p compares unequal and nothing
// reads past its end.
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

bool IsName(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c == ' ' || c == '#') return false;
    return true;
}

std::optional<WalkStep> ParseLine(std::string_view s, std::string& why) {
    WalkStep step;
    if (s == "next" || s == "prev") {
        step.verb = s == "next" ? WalkStep::Verb::Next : WalkStep::Verb::Prev;
        return step;
    }
    if (StartsWith(s, "wait ")) {
        // strtof needs a terminated string, which a view does not promise, hence the copy. *end
        // must then be the terminator: "2" reads, "2s" is refused.
        std::string number(Trim(s.substr(5)));
        char* end = nullptr;
        step.seconds = std::strtof(number.c_str(), &end);
        if (number.empty() || *end != '\0' || step.seconds < 0) {
            why = "wait needs seconds";
            return std::nullopt;
        }
        step.verb = WalkStep::Verb::Wait;
        return step;
    }
    if (StartsWith(s, "swipe right on ")) {
        step.verb = WalkStep::Verb::Swipe;
        step.target = Trim(s.substr(15));
        if (!IsName(step.target)) {
            why = "swipe needs an object";
            return std::nullopt;
        }
        return step;
    }
    if (StartsWith(s, "drag #")) {
        std::string_view rest = s.substr(6);
        std::size_t arrow = rest.find("→");
        std::size_t arrowLen = 3;  // UTF-8 bytes of the arrow
        if (arrow == std::string_view::npos) {
            arrow = rest.find("->");
            arrowLen = 2;
        }
        if (arrow == std::string_view::npos) {
            why = "drag needs #n→Target";
            return std::nullopt;
        }
        const std::string_view number = Trim(rest.substr(0, arrow));
        // from_chars skips no blanks and reports overflow through ec. Requiring p at the end also
        // refuses "1x", and the range check refuses 0 and negatives.
        auto [p, ec] = std::from_chars(number.data(), number.data() + number.size(), step.item);
        step.target = Trim(rest.substr(arrow + arrowLen));
        if (ec != std::errc() || p != number.data() + number.size() || step.item < 1 || !IsName(step.target)) {
            why = "drag needs #n→Target";
            return std::nullopt;
        }
        step.verb = WalkStep::Verb::Drag;
        return step;
    }
    if (StartsWith(s, "tap ")) {
        std::string_view rest = Trim(s.substr(4));
        // Peels endings from the right: "Oven +OK +OK" becomes "Oven +OK", then "Oven", with oks
        // at 2. A second word left over fails IsName on the space.
        while (rest.size() >= 3 && rest.substr(rest.size() - 3) == "+OK") {
            ++step.oks;
            rest = Trim(rest.substr(0, rest.size() - 3));
        }
        step.target = rest;
        if (!IsName(step.target)) {
            why = "tap needs one object";
            return std::nullopt;
        }
        step.verb = WalkStep::Verb::Tap;
        return step;
    }
    why = "unknown step";
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<WalkStep>> ParseWalk(std::string_view text, std::string& error) {
    std::vector<WalkStep> steps;
    std::istringstream in{std::string(text)};
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        std::string_view s = raw;
        // A comment: "#" then a space (or the end), so "#1" of a drag is not one.
        for (std::size_t i = 0; i < s.size(); ++i)
            if (s[i] == '#' && (i + 1 == s.size() || s[i + 1] == ' ') && (i == 0 || s[i - 1] == ' ')) {
                s = s.substr(0, i);
                break;
            }
        s = Trim(s);
        // An optional "n." numbering.
        std::size_t digits = 0;
        while (digits < s.size() && s[digits] >= '0' && s[digits] <= '9') ++digits;
        // "3. wait 2" becomes "wait 2". Digits without a dot stay, and a bare "3." leaves nothing,
        // so it is skipped like a blank line.
        if (digits > 0 && digits < s.size() && s[digits] == '.') s = Trim(s.substr(digits + 1));
        if (s.empty()) continue;
        std::string why;
        auto step = ParseLine(s, why);
        if (!step) {
            error = "line " + std::to_string(line) + ": " + why + ": " + std::string(s);
            return std::nullopt;
        }
        step->line = line;
        // s views raw, which the next getline overwrites, so the text is copied. It holds the step
        // without its number or comment.
        step->text = std::string(s);
        steps.push_back(std::move(*step));
    }
    return steps;
}

}  // namespace bvtest
