#pragma once
// The steps every table template runs on Init: absent text, already loaded, parse into rows.
// Insertion is the template's own.

#include "game/data/BVTabReader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Runs the common steps 1-3 and returns the parsed rows, or nothing after writing a diagnostic.
template <class TItem>
std::optional<std::vector<BVTabRow<TItem>>> BVTabBeginLoad(std::string_view manager, std::optional<std::string_view> text,
                                                           bool storageFilled, const BVTabDiag& diag) {
    if (!text) {
        diag(manager, "text is null");
        return std::nullopt;
    }
    if (storageFilled) {
        diag(manager, "already inited");
        return std::nullopt;
    }
    std::vector<BVTabRow<TItem>> rows;
    std::string error;
    if (!BVReadTabText<TItem>(*text, rows, error)) {
        diag(manager, "{}", error);
        return std::nullopt;
    }
    return rows;
}

// Drops a record whose own check refuses it; true when the record may be inserted.
template <class TItem>
bool BVTabAccept(std::string_view manager, const BVTabRow<TItem>& row, const BVTabDiag& diag) {
    std::string why;
    if (BVTabCheckRecord(*row.item, why)) return true;
    diag(manager, "bad record:{}, line:{}", why, row.line);
    return false;
}

// Everything a table's Init does, into a scratch table: false when the load fails or writes any
// diagnostic (a dropped record counts); each diagnostic line is appended to `errors`.
template <class Table, class FillFn>
bool BVTabValidateInto(std::string_view text, std::vector<std::string>& errors, FillFn fill) {
    Table scratch;
    const std::size_t before = errors.size();
    return fill(scratch, text, BVTabDiag(&errors)) && errors.size() == before;
}

// A table's validation with its diagnostic lines joined into one text, one per line.
using BVTabValidateFn = bool (*)(std::string_view text, std::vector<std::string>& errors);
inline bool BVTabValidateJoined(std::string_view text, std::string& error, BVTabValidateFn validate) {
    std::vector<std::string> lines;
    const bool ok = validate(text, lines);
    error.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) error += '\n';
        error += lines[i];
    }
    return ok;
}
