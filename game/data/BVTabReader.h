#pragma once
// Reads a config table text - a JSON array of objects - straight into records, and the shared
// pieces of the table templates (diagnostics, key arguments, record checks).
//
// The text goes through the JSON reader's event (SAX) interface: no document tree is built, text
// values are moved into the record fields, and every wrong JSON type is an error rather than a
// silent conversion (a float never lands in an int, a number never in a text).
//
// A record class lists its fields once, by member name, through a static TabFields():
//     static BVTabFieldList<MyVo> TabFields();
// Members that name no field are skipped; fields without a member keep the constructor's value.

#include "runtime/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// Text-to-text dictionaries (texts per language, parameters). The transparent comparator lets
// lookups by std::string_view run without building a std::string.
using BVTabLangMap = std::map<std::string, std::string, std::less<>>;

template <class T>
struct BVTabField {
    using Member =
        std::variant<int T::*, bool T::*, float T::*, std::string T::*, std::vector<int> T::*, std::vector<std::string> T::*,
                     std::optional<std::vector<int>> T::*, std::optional<std::vector<std::string>> T::*, BVTabLangMap T::*,
                     std::optional<BVTabLangMap> T::*>;
    std::string_view name;
    Member member;
};

template <class T>
using BVTabFieldList = std::span<const BVTabField<T>>;

// The argument type of lookups: text keys are asked for by view, other keys by value.
template <class TKey>
using BVTabKeyArg = std::conditional_t<std::is_same_v<TKey, std::string>, std::string_view, TKey>;

// One parsed record with the text line its object starts on (1-based).
template <class T>
struct BVTabRow {
    std::shared_ptr<T> item;
    int line = 0;
};

// Where diagnostics go: the debug log (plain message level, the "[ERROR]" prefix is part of the
// text) or, for validation, a list of lines.
class BVTabDiag {
public:
    explicit BVTabDiag(std::vector<std::string>* collect = nullptr) : m_collect(collect) {}
    template <class... A>
    void operator()(std::string_view manager, fmt::format_string<A...> what, A&&... a) const {
        std::string line = fmt::format("[ERROR] Failed to init TabManager:{}, ", manager);
        fmt::format_to(std::back_inserter(line), what, std::forward<A>(a)...);
        line = OneLine(std::move(line));
        if (m_collect)
            m_collect->push_back(std::move(line));
        else
            rt::Log::Info(line);
    }

private:
    // Keys and member names come from the text and may hold line breaks; a diagnostic stays one
    // line of the log, so control characters are written as escapes.
    static std::string OneLine(std::string line) {
        std::string out;
        for (char ch : line) {
            const auto c = static_cast<unsigned char>(ch);
            if (c >= 0x20 && c != 0x7F) {
                out += ch;
                continue;
            }
            switch (c) {
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default: out += fmt::format("\\u{:04x}", c);
            }
        }
        return out;
    }

    std::vector<std::string>* m_collect;
};

// A record class may add `bool TabCheck(std::string& why) const` to refuse records whose fields
// contradict each other; a refused record is dropped with a diagnostic and loading goes on.
template <class T>
bool BVTabCheckRecord(const T& item, std::string& why) {
    if constexpr (requires {
                      { item.TabCheck(why) } -> std::convertible_to<bool>;
                  }) {
        return item.TabCheck(why);
    } else {
        (void)item;
        (void)why;
        return true;
    }
}

namespace bvtab_detail {

// Character iterator that publishes how far the JSON reader has read, so that events (which
// carry no position) can be placed on a line and column of the text.
struct TrackingIterator {
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* p = nullptr;
    const char** read = nullptr;

    reference operator*() const { return *p; }
    TrackingIterator& operator++() {
        ++p;
        *read = p;
        return *this;
    }
    TrackingIterator operator++(int) {
        TrackingIterator old = *this;
        ++*this;
        return old;
    }
    bool operator==(const TrackingIterator& o) const { return p == o.p; }
};

template <class F>
inline constexpr bool kIsOptional = false;
template <class F>
inline constexpr bool kIsOptional<std::optional<F>> = true;

enum class JsonKind { Null, Boolean, Integer, Float, String, Array, Object };

inline std::string_view KindName(JsonKind k) {
    switch (k) {
        case JsonKind::Null: return "null";
        case JsonKind::Boolean: return "a boolean";
        case JsonKind::Integer: return "an integer";
        case JsonKind::Float: return "a float";
        case JsonKind::String: return "a string";
        case JsonKind::Array: return "an array";
        case JsonKind::Object: return "an object";
    }
    return "?";
}

struct Scalar {
    JsonKind kind = JsonKind::Null;
    bool b = false;
    std::int64_t i = 0;  // Integer: the value when it fits, see `big`
    bool big = false;    // Integer beyond int64 (an unsigned above INT64_MAX)
    double f = 0;
    std::string* s = nullptr;
};

template <class T>
class Sax {
public:
    using json = nlohmann::json;

    Sax(BVTabFieldList<T> fields, std::string_view text, const char** read, std::vector<BVTabRow<T>>& out)
        : m_fields(fields), m_text(text), m_read(read), m_out(out) {}

    const std::string& Error() const { return m_error; }

    bool null() { return OnScalar(Scalar{JsonKind::Null}); }
    bool boolean(bool v) {
        Scalar s{JsonKind::Boolean};
        s.b = v;
        return OnScalar(s);
    }
    bool number_integer(json::number_integer_t v) {
        Scalar s{JsonKind::Integer};
        s.i = v;
        return OnScalar(s);
    }
    bool number_unsigned(json::number_unsigned_t v) {
        Scalar s{JsonKind::Integer};
        if (v > static_cast<json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
            s.big = true;
        else
            s.i = static_cast<std::int64_t>(v);
        return OnScalar(s);
    }
    bool number_float(json::number_float_t v, const json::string_t&) {
        Scalar s{JsonKind::Float};
        s.f = v;
        return OnScalar(s);
    }
    bool string(json::string_t& v) {
        Scalar s{JsonKind::String};
        s.s = &v;
        return OnScalar(s);
    }
    bool binary(json::binary_t&) { return true; }  // the text reader never produces it

    bool start_object(std::size_t) {
        switch (m_mode) {
            case Mode::Top: return FailHere("text is not a JSON array of objects");
            case Mode::Array: {
                BVTabRow<T> row;
                row.item = std::make_shared<T>();
                row.line = LineOf(Offset() - 1);
                m_out.push_back(std::move(row));
                m_record = m_out.back().item.get();
                m_field = -1;
                m_mode = Mode::Record;
                return true;
            }
            case Mode::Record: return StartCompound(JsonKind::Object);
            case Mode::FieldArray:
            case Mode::FieldMap: return FailElement(JsonKind::Object);
            case Mode::Skip: ++m_skipDepth; return true;
        }
        return true;
    }
    bool key(json::string_t& k) {
        if (m_mode == Mode::Record)
            m_field = FindField(k);
        else if (m_mode == Mode::FieldMap)
            m_mapKey.assign(k);
        return true;
    }
    bool end_object() {
        if (m_mode == Mode::Skip) return EndSkip();
        if (m_mode == Mode::FieldMap)
            m_mode = Mode::Record;
        else if (m_mode == Mode::Record)
            m_mode = Mode::Array;
        return true;
    }
    bool start_array(std::size_t) {
        switch (m_mode) {
            case Mode::Top: m_mode = Mode::Array; return true;
            case Mode::Array: return FailHere("record is not a JSON object");
            case Mode::Record: return StartCompound(JsonKind::Array);
            case Mode::FieldArray:
            case Mode::FieldMap: return FailElement(JsonKind::Array);
            case Mode::Skip: ++m_skipDepth; return true;
        }
        return true;
    }
    bool end_array() {
        if (m_mode == Mode::Skip) return EndSkip();
        if (m_mode == Mode::FieldArray)
            m_mode = Mode::Record;
        else if (m_mode == Mode::Array)
            m_mode = Mode::Top;  // strict parsing refuses anything after it
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        // The reader's message already says "parse error at line L, column C: ...".
        std::string_view what = ex.what();
        if (auto cut = what.find("] "); cut != std::string_view::npos) what.remove_prefix(cut + 2);
        m_error = fmt::format("invalid JSON: {}", what);
        return false;
    }

private:
    enum class Mode { Top, Array, Record, FieldArray, FieldMap, Skip };

    std::size_t Offset() const { return static_cast<std::size_t>(*m_read - m_text.data()); }

    // Lines are counted incrementally: records are met in text order.
    int LineOf(std::size_t offset) {
        for (; m_lineScan < offset && m_lineScan < m_text.size(); ++m_lineScan) {
            if (m_text[m_lineScan] == '\n') ++m_line;
        }
        return m_line;
    }
    std::pair<int, int> LineColumnOf(std::size_t offset) const {
        int line = 1;
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < offset && i < m_text.size(); ++i) {
            if (m_text[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        return {line, static_cast<int>(offset - lineStart)};
    }

    int FindField(std::string_view name) {
        // Texts usually list members in field order: try the next field first.
        const int n = static_cast<int>(m_fields.size());
        for (int k = 0; k < n; ++k) {
            int idx = (m_lastField + 1 + k) % n;
            if (m_fields[idx].name == name) {
                m_lastField = idx;
                return idx;
            }
        }
        return -1;
    }

    bool FailHere(std::string_view what) {
        auto [line, column] = LineColumnOf(Offset());
        m_error = fmt::format("{}, line:{}, column:{}", what, line, column);
        return false;
    }
    bool FailType(std::string_view expected, JsonKind got) {
        auto [line, column] = LineColumnOf(Offset());
        m_error = fmt::format("member {} expects {}, got {}, line:{}, column:{}", m_fields[m_field].name, expected, KindName(got),
                              line, column);
        return false;
    }
    bool FailElement(JsonKind got) {
        auto [line, column] = LineColumnOf(Offset());
        std::string_view expected = m_mode == Mode::FieldMap ? "a string" : m_intArray ? "an integer" : "a string";
        std::string where = m_mode == Mode::FieldMap ? fmt::format("{}.{}", m_fields[m_field].name, m_mapKey)
                                                     : fmt::format("{}[{}]", m_fields[m_field].name, m_element);
        m_error = fmt::format("member {} expects {}, got {}, line:{}, column:{}", where, expected, KindName(got), line, column);
        return false;
    }

    bool EndSkip() {
        if (--m_skipDepth == 0) m_mode = Mode::Record;
        return true;
    }

    static bool ToInt(const Scalar& v, int& out) {
        if (v.kind != JsonKind::Integer || v.big) return false;
        if (v.i < std::numeric_limits<int>::min() || v.i > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v.i);
        return true;
    }

    bool OnScalar(const Scalar& v) {
        switch (m_mode) {
            case Mode::Top: return FailHere("text is not a JSON array of objects");
            case Mode::Array: return FailHere("record is not a JSON object");
            case Mode::Record: return m_field < 0 ? true : Assign(v);
            case Mode::FieldArray: return Append(v);
            case Mode::FieldMap:
                if (v.kind != JsonKind::String) return FailElement(v.kind);
                (*m_map)[m_mapKey] = std::move(*v.s);
                return true;
            case Mode::Skip: return true;
        }
        return true;
    }

    bool Append(const Scalar& v) {
        if (m_intArray) {
            int x = 0;
            if (!ToInt(v, x)) {
                if (v.kind == JsonKind::Integer) return FailRange();
                return FailElement(v.kind);
            }
            m_intArray->push_back(x);
        } else {
            if (v.kind != JsonKind::String) return FailElement(v.kind);
            m_strArray->push_back(std::move(*v.s));
        }
        ++m_element;
        return true;
    }

    bool FailRange(std::string_view range = "integer") {
        auto [line, column] = LineColumnOf(Offset());
        m_error =
            fmt::format("member {} is out of the {} range, line:{}, column:{}", m_fields[m_field].name, range, line, column);
        return false;
    }

    // A scalar for the current field. Null empties texts, arrays and dictionaries (absent
    // optional arrays and dictionaries become absent again).
    bool Assign(const Scalar& v) {
        T& r = *m_record;
        return std::visit(
            [&](auto member) -> bool {
                using F = std::remove_reference_t<decltype(r.*member)>;
                F& f = r.*member;
                if constexpr (std::is_same_v<F, int>) {
                    if (ToInt(v, f)) return true;
                    if (v.kind == JsonKind::Integer) return FailRange();
                    return FailType("an integer", v.kind);
                } else if constexpr (std::is_same_v<F, bool>) {
                    if (v.kind != JsonKind::Boolean) return FailType("a boolean", v.kind);
                    f = v.b;
                    return true;
                } else if constexpr (std::is_same_v<F, float>) {
                    double d = 0;
                    if (v.kind == JsonKind::Float)
                        d = v.f;
                    else if (v.kind == JsonKind::Integer && !v.big)
                        d = static_cast<double>(v.i);
                    else
                        return FailType("a number", v.kind);
                    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return FailRange("float");
                    f = static_cast<float>(d);
                    return true;
                } else if constexpr (std::is_same_v<F, std::string>) {
                    if (v.kind == JsonKind::Null)
                        f.clear();
                    else if (v.kind == JsonKind::String)
                        f = std::move(*v.s);
                    else
                        return FailType("a string", v.kind);
                    return true;
                } else {
                    if (v.kind != JsonKind::Null) {
                        constexpr bool isMap = std::is_same_v<F, BVTabLangMap> || std::is_same_v<F, std::optional<BVTabLangMap>>;
                        return FailType(isMap ? "an object of strings" : "an array", v.kind);
                    }
                    if constexpr (kIsOptional<F>)
                        f.reset();
                    else
                        f.clear();
                    return true;
                }
            },
            m_fields[m_field].member);
    }

    bool StartCompound(JsonKind kind) {
        if (m_field < 0) {
            m_mode = Mode::Skip;
            m_skipDepth = 1;
            return true;
        }
        T& r = *m_record;
        m_intArray = nullptr;
        m_strArray = nullptr;
        m_map = nullptr;
        m_element = 0;
        return std::visit(
            [&](auto member) -> bool {
                using F = std::remove_reference_t<decltype(r.*member)>;
                F& f = r.*member;
                if constexpr (std::is_same_v<F, std::vector<int>> || std::is_same_v<F, std::vector<std::string>> ||
                              std::is_same_v<F, std::optional<std::vector<int>>> ||
                              std::is_same_v<F, std::optional<std::vector<std::string>>>) {
                    if (kind != JsonKind::Array) return FailType("an array", kind);
                    auto& vec = [&]() -> auto& {
                        if constexpr (kIsOptional<F>)
                            return f.emplace();
                        else {
                            f.clear();
                            return f;
                        }
                    }
                    ();
                    if constexpr (std::is_same_v<std::remove_reference_t<decltype(vec)>, std::vector<int>>)
                        m_intArray = &vec;
                    else
                        m_strArray = &vec;
                    m_mode = Mode::FieldArray;
                    return true;
                } else if constexpr (std::is_same_v<F, BVTabLangMap> || std::is_same_v<F, std::optional<BVTabLangMap>>) {
                    if (kind != JsonKind::Object) return FailType("an object of strings", kind);
                    if constexpr (kIsOptional<F>)
                        m_map = &f.emplace();
                    else {
                        f.clear();
                        m_map = &f;
                    }
                    m_mode = Mode::FieldMap;
                    return true;
                } else {
                    constexpr std::string_view expected = std::is_same_v<F, int>     ? "an integer"
                                                          : std::is_same_v<F, bool>  ? "a boolean"
                                                          : std::is_same_v<F, float> ? "a number"
                                                                                     : "a string";
                    return FailType(expected, kind);
                }
            },
            m_fields[m_field].member);
    }

    BVTabFieldList<T> m_fields;
    std::string_view m_text;
    const char** m_read;
    std::vector<BVTabRow<T>>& m_out;
    std::string m_error;

    Mode m_mode = Mode::Top;
    T* m_record = nullptr;
    int m_field = -1;
    int m_lastField = -1;
    int m_skipDepth = 0;
    std::vector<int>* m_intArray = nullptr;
    std::vector<std::string>* m_strArray = nullptr;
    BVTabLangMap* m_map = nullptr;
    std::string m_mapKey;
    int m_element = 0;
    std::size_t m_lineScan = 0;
    int m_line = 1;
};

}  // namespace bvtab_detail

// Parses a whole table text into rows in text order. On failure `error` holds what went wrong
// and where (without the "[ERROR] Failed to init TabManager:" head) and `rows` is emptied.
template <class T>
bool BVReadTabText(std::string_view text, std::vector<BVTabRow<T>>& rows, std::string& error) {
    rows.clear();
    const char* read = text.data();
    bvtab_detail::TrackingIterator first{text.data(), &read};
    bvtab_detail::TrackingIterator last{text.data() + text.size(), &read};
    bvtab_detail::Sax<T> sax(T::TabFields(), text, &read, rows);
    const bool ok = nlohmann::json::sax_parse(first, last, &sax);
    if (!ok) {
        error = sax.Error().empty() ? std::string("invalid JSON") : sax.Error();
        rows.clear();
    }
    return ok;
}
