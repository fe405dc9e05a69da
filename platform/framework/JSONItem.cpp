/*
 * Parses JSON text into JSONItem values, gives typed access to them and writes them back as
 * compact text. Parse runs a recursive-descent Parser that builds containers through the public
 * Set and Append; ToString walks the finished tree with writeTo. Each item holds one variant,
 * whose scalars are stored directly and whose arrays and objects sit behind shared pointers,
 * cloned before a change when another item shares them. Malformed text and wrong-type reads
 * through the As methods raise RuntimeException, while lookups such as Find and Count answer
 * quietly.
 */
#include "platform/framework/JSONItem.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/framework/Exceptions.h"
#include "platform/objc/TextEncoding.h"

namespace fw {

namespace {

// Bounds the recursion, so deeply nested input raises an error before it can exhaust the stack.
// The outermost value has depth 0, so 513 nested arrays parse and a 514th fails.
constexpr int kMaxDepth = 512;

// One cursor, at_, is shared by all the methods: each starts on the first character of its
// construct and leaves the cursor just past the last. The text is held by reference and must
// outlive the parser.
class Parser {
public:
    explicit Parser(const std::string& text) : s_(text) {}

    JSONItem parseDocument() {
        skipSpace();
        if (at_ >= s_.size()) fail("the text is empty");
        JSONItem v = parseValue(0);
        skipSpace();
        // Exactly one value is allowed, so "1 2" fails here with the offset of the 2.
        if (at_ != s_.size()) fail("unexpected text after the value");
        return v;
    }

private:
    const std::string& s_;
    size_t at_ = 0;

    [[noreturn]] void fail(const std::string& what) const {
        throw RuntimeException("JSON parse error at offset " + std::to_string(at_) + ": " + what);
    }

    void skipSpace() {
        while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r')) ++at_;
    }

    bool consume(const char* word) {
        size_t n = std::char_traits<char>::length(word);
        // compare clips the range at the end of the text, so a cut-off "tru" simply doesn't match.
        if (s_.compare(at_, n, word) != 0) return false;
        at_ += n;
        return true;
    }

    JSONItem parseValue(int depth) {
        if (depth > kMaxDepth) fail("nested too deeply");
        skipSpace();
        if (at_ >= s_.size()) fail("a value is missing");
        char c = s_[at_];
        switch (c) {
        case '{': return parseObject(depth);
        case '[': return parseArray(depth);
        case '"': return JSONItem(parseString());
        case 't': if (consume("true")) return JSONItem(true); break;
        case 'f': if (consume("false")) return JSONItem(false); break;
        case 'n': if (consume("null")) return JSONItem(); break;
        default:
            if (c == '-' || (c >= '0' && c <= '9')) return parseNumber();
        }
        // Reached for a misspelt literal as well as for a character that can start no value.
        fail("unexpected character");
    }

    JSONItem parseObject(int depth) {
        ++at_;   // {
        JSONItem obj = JSONItem::Object();
        skipSpace();
        if (at_ < s_.size() && s_[at_] == '}') { ++at_; return obj; }
        for (;;) {
            skipSpace();
            if (at_ >= s_.size() || s_[at_] != '"') fail("a member name is missing");
            std::string key = parseString();
            skipSpace();
            if (at_ >= s_.size() || s_[at_] != ':') fail("\":\" is missing");
            ++at_;
            // A repeated name overwrites the earlier value but keeps its first position:
            // {"a":1,"b":2,"a":3} gives a 3, then b 2.
            obj.Set(key, parseValue(depth + 1));
            skipSpace();
            if (at_ >= s_.size()) fail("the object is not closed");
            // After a comma the loop demands another name, so a trailing comma before the brace is
            // an error.
            if (s_[at_] == ',') { ++at_; continue; }
            if (s_[at_] == '}') { ++at_; return obj; }
            fail("\",\" or \"}\" is missing");
        }
    }

    JSONItem parseArray(int depth) {
        ++at_;   // [
        JSONItem arr = JSONItem::Array();
        skipSpace();
        if (at_ < s_.size() && s_[at_] == ']') { ++at_; return arr; }
        for (;;) {
            // A trailing comma fails here, because parseValue accepts no closing bracket.
            arr.Append(parseValue(depth + 1));
            skipSpace();
            if (at_ >= s_.size()) fail("the array is not closed");
            if (s_[at_] == ',') { ++at_; continue; }
            if (s_[at_] == ']') { ++at_; return arr; }
            fail("\",\" or \"]\" is missing");
        }
    }

    // Reads four hex digits, shifting four bits for each: "00e9" goes through 0, 0, 0xE and ends
    // as 0xE9.
    unsigned hex4() {
        if (at_ + 4 > s_.size()) fail("a \\u escape is cut short");
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            char c = s_[at_++];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f') v |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= unsigned(c - 'A' + 10);
            else fail("a \\u escape holds a non-hex digit");
        }
        return v;
    }

    std::string parseString() {
        ++at_;   // opening quote
        std::string out;
        for (;;) {
            if (at_ >= s_.size()) fail("a string is not closed");
            // Unsigned, so that UTF-8 bytes of 0x80 and above don't compare as negative and get
            // taken for control characters. They are copied unchanged.
            unsigned char c = static_cast<unsigned char>(s_[at_]);
            if (c == '"') { ++at_; return out; }
            if (c < 0x20) fail("a control character stands unescaped in a string");
            if (c != '\\') { out += char(c); ++at_; continue; }
            ++at_;
            if (at_ >= s_.size()) fail("an escape is cut short");
            char e = s_[at_++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned cp = hex4();
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    // A high surrogate has meaning only with the low one right after it, as UTF-8
                    // encodes the combined code point.
                    if (s_.compare(at_, 2, "\\u") != 0) fail("a surrogate pair is incomplete");
                    at_ += 2;
                    unsigned lo = hex4();
                    if (lo < 0xDC00 || lo > 0xDFFF) fail("a surrogate pair is invalid");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    fail("a lone low surrogate");
                }
                objc::unicode::AppendUTF8(char32_t(cp), out);
                break;
            }
            // Steps back so that the reported offset points at the unknown letter.
            default: --at_; fail("an unknown escape");
            }
        }
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // Walks the JSON number grammar first and converts afterwards, so from_chars sees only text
    // already known to be well formed. A fraction or an exponent makes the result a double even if
    // its value is whole: 1e2 is a double, 100 an integer.
    JSONItem parseNumber() {
        size_t start = at_;
        bool integral = true;
        if (s_[at_] == '-') ++at_;
        if (at_ >= s_.size() || !isDigit(s_[at_])) fail("a number has no digits");
        // A leading zero stands alone. In "01" the number ends after the 0, and the caller rejects
        // the 1.
        if (s_[at_] == '0') {
            ++at_;
        } else {
            while (at_ < s_.size() && isDigit(s_[at_])) ++at_;
        }
        if (at_ < s_.size() && s_[at_] == '.') {
            integral = false;
            ++at_;
            if (at_ >= s_.size() || !isDigit(s_[at_])) fail("a number has no digits after \".\"");
            while (at_ < s_.size() && isDigit(s_[at_])) ++at_;
        }
        if (at_ < s_.size() && (s_[at_] == 'e' || s_[at_] == 'E')) {
            integral = false;
            ++at_;
            if (at_ < s_.size() && (s_[at_] == '+' || s_[at_] == '-')) ++at_;
            if (at_ >= s_.size() || !isDigit(s_[at_])) fail("a number has no exponent digits");
            while (at_ < s_.size() && isDigit(s_[at_])) ++at_;
        }
        const char* first = s_.data() + start;
        const char* last = s_.data() + at_;
        if (integral) {
            int64_t i = 0;
            auto r = std::from_chars(first, last, i);
            if (r.ec == std::errc() && r.ptr == last) return JSONItem(i);
            // Too large for 64 bits: kept as a double.
        }
        double d = 0;
        auto r = std::from_chars(first, last, d);
        if (r.ptr != last) fail("a number cannot be read");
        // from_chars reports overflow and underflow alike, so strtod tells them apart: 1e400 gives
        // infinity and fails, 1e-400 becomes 0.0.
        if (r.ec == std::errc::result_out_of_range) {
            // Underflow reads as zero; overflow cannot be written back, so it is an error.
            if (std::isinf(std::strtod(std::string(first, last).c_str(), nullptr))) fail("a number is out of range");
            d = 0.0;
        }
        return JSONItem(d);
    }
};

void writeString(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '/': out += "\\/"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += char(c);
            }
        }
    }
    out += '"';
}

// Fifteen significant digits, never more than fifteen after the point, and always
// a decimal point, so that a double reads back as a double: 1.0, 1.5, 0.3.
void writeDouble(std::string& out, double d) {
    // JSON has no notation for infinity or NaN, so such a value reads back as null.
    if (!std::isfinite(d)) { out += "null"; return; }
    char buf[64];
    // General format picks plain or exponent notation by magnitude. Rounding to fifteen digits
    // hides binary noise: 0.1 + 0.2 comes out as 0.3.
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
    std::string text(buf, r.ptr);
    size_t e = text.find('e');
    if (e == std::string::npos) {
        size_t dot = text.find('.');
        // Leading zeros after the point don't count as significant digits, so small values can run
        // longer: 0.000123456789012345 has eighteen decimals and is cut to 0.000123456789012.
        if (dot != std::string::npos && text.size() - dot - 1 > 15) {
            r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, 15);
            text.assign(buf, r.ptr);
            while (text.size() > 1 && text.back() == '0') text.pop_back();
            dot = text.find('.');
        }
        if (dot == std::string::npos) text += ".0";
        else if (dot + 1 == text.size()) text += '0';
    } else if (text.find('.') == std::string::npos) {
        // The point goes before the exponent: 1e+20 becomes 1.0e+20.
        text.insert(e, ".0");
    }
    out += text;
}

} // namespace

JSONItem JSONItem::Object() {
    JSONItem j;
    j.value_ = std::make_shared<ObjectData>();
    return j;
}

JSONItem JSONItem::Array() {
    JSONItem j;
    j.value_ = std::make_shared<ArrayData>();
    return j;
}

JSONItem::JSONItem(bool b) : value_(b) {}
JSONItem::JSONItem(int64_t i) : value_(i) {}
JSONItem::JSONItem(double d) : value_(d) {}
// Without this overload a string literal would convert to bool rather than to std::string. A null
// pointer becomes an empty string.
JSONItem::JSONItem(const char* s) : value_(std::string(s ? s : "")) {}
JSONItem::JSONItem(std::string s) : value_(std::move(s)) {}

JSONItem JSONItem::Parse(const std::string& text) { return Parser(text).parseDocument(); }

std::string JSONItem::ToString() const {
    std::string out;
    writeTo(out);
    return out;
}

// The numbers are positions in the variant, so reordering its alternatives means changing this
// switch too. Index 0 falls to the default as Null.
JSONItem::Type JSONItem::type() const {
    switch (value_.index()) {
    case 1: return Type::Boolean;
    case 2: return Type::Integer;
    case 3: return Type::Double;
    case 4: return Type::String;
    case 5: return Type::Array;
    case 6: return Type::Object;
    default: return Type::Null;
    }
}

namespace {
const char* typeName(JSONItem::Type t) {
    switch (t) {
    case JSONItem::Type::Null: return "null";
    case JSONItem::Type::Boolean: return "a boolean";
    case JSONItem::Type::Integer: return "an integer";
    case JSONItem::Type::Double: return "a double";
    case JSONItem::Type::String: return "a string";
    case JSONItem::Type::Array: return "an array";
    case JSONItem::Type::Object: return "an object";
    }
    return "?";
}

// Being noreturn, it lets the accessors end with this call and no return statement.
[[noreturn]] void wrongType(JSONItem::Type have, const char* wanted) {
    throw RuntimeException(std::string("JSON value is ") + typeName(have) + ", not " + wanted);
}
} // namespace

bool JSONItem::AsBoolean() const {
    if (auto b = std::get_if<bool>(&value_)) return *b;
    wrongType(type(), "a boolean");
}

int64_t JSONItem::AsInteger() const {
    if (auto i = std::get_if<int64_t>(&value_)) return *i;
    // A double is accepted only if the conversion loses nothing: 3.0 gives 3, while 3.5 throws.
    // NaN fails the comparison with itself, and infinity fails the range test.
    if (auto d = std::get_if<double>(&value_)) {
        // 2^63 is exactly representable; anything at or beyond it does not fit.
        if (std::trunc(*d) == *d && *d >= -9223372036854775808.0 && *d < 9223372036854775808.0) return int64_t(*d);
        throw RuntimeException("JSON number is not a whole 64-bit integer");
    }
    wrongType(type(), "a number");
}

double JSONItem::AsDouble() const {
    if (auto d = std::get_if<double>(&value_)) return *d;
    // Beyond 2^53 an integer may round to a neighbouring double: 9007199254740993 becomes
    // 9007199254740992.
    if (auto i = std::get_if<int64_t>(&value_)) return double(*i);
    wrongType(type(), "a number");
}

const std::string& JSONItem::AsString() const {
    if (auto s = std::get_if<std::string>(&value_)) return *s;
    wrongType(type(), "a string");
}

// Containers are shared between copies until one of them changes (copy on write),
// so a JSONItem behaves as a value.
void JSONItem::Set(const std::string& key, JSONItem value) {
    // A null item turns into an object on its first Set; any other non-object throws.
    if (IsNull()) value_ = std::make_shared<ObjectData>();
    auto* p = std::get_if<std::shared_ptr<ObjectData>>(&value_);
    if (!p) wrongType(type(), "an object");
    // The clone is one level deep: nested containers stay shared until they are changed
    // themselves. Setting an item into itself also clones, since the argument holds a second
    // reference, so no cycle forms.
    if (p->use_count() > 1) *p = std::make_shared<ObjectData>(**p);
    for (auto& m : **p) {
        if (m.first == key) { m.second = std::move(value); return; }
    }
    (*p)->emplace_back(key, std::move(value));
}

bool JSONItem::HasKey(const std::string& key) const { return Find(key) != nullptr; }

// A linear search, giving null both for a missing key and for an item that is no object. The
// pointer leads into the member vector, so a later Set may invalidate it.
const JSONItem* JSONItem::Find(const std::string& key) const {
    auto* p = std::get_if<std::shared_ptr<ObjectData>>(&value_);
    if (!p) return nullptr;
    for (const auto& m : **p) {
        if (m.first == key) return &m.second;
    }
    return nullptr;
}

const std::vector<std::pair<std::string, JSONItem>>& JSONItem::Members() const {
    // Lets a non-object return a reference to an empty list that stays valid after the call.
    static const ObjectData none;
    auto* p = std::get_if<std::shared_ptr<ObjectData>>(&value_);
    return p ? **p : none;
}

void JSONItem::Append(JSONItem value) {
    if (IsNull()) value_ = std::make_shared<ArrayData>();
    auto* p = std::get_if<std::shared_ptr<ArrayData>>(&value_);
    if (!p) wrongType(type(), "an array");
    // Detaches from other holders first, as Set does, so their arrays don't grow.
    if (p->use_count() > 1) *p = std::make_shared<ArrayData>(**p);
    (*p)->push_back(std::move(value));
}

size_t JSONItem::Count() const {
    if (auto* a = std::get_if<std::shared_ptr<ArrayData>>(&value_)) return (*a)->size();
    if (auto* o = std::get_if<std::shared_ptr<ObjectData>>(&value_)) return (*o)->size();
    // Scalars, strings and null count as empty.
    return 0;
}

const JSONItem& JSONItem::At(size_t i) const {
    auto* a = std::get_if<std::shared_ptr<ArrayData>>(&value_);
    if (!a) wrongType(type(), "an array");
    // Unlike Find, a bad position throws instead of returning null.
    if (i >= (*a)->size()) throw OutOfBoundsException("JSON array index " + std::to_string(i) + " is out of bounds");
    return (**a)[i];
}

// Appends to one string through the whole recursion, without whitespace. Members come out in the
// order they were first set.
void JSONItem::writeTo(std::string& out) const {
    switch (type()) {
    case Type::Null: out += "null"; break;
    case Type::Boolean: out += std::get<bool>(value_) ? "true" : "false"; break;
    case Type::Integer: out += std::to_string(std::get<int64_t>(value_)); break;
    case Type::Double: writeDouble(out, std::get<double>(value_)); break;
    case Type::String: writeString(out, std::get<std::string>(value_)); break;
    case Type::Array: {
        out += '[';
        bool first = true;
        for (const auto& v : *std::get<std::shared_ptr<ArrayData>>(value_)) {
            if (!first) out += ',';
            first = false;
            v.writeTo(out);
        }
        out += ']';
        break;
    }
    case Type::Object: {
        out += '{';
        bool first = true;
        for (const auto& [k, v] : *std::get<std::shared_ptr<ObjectData>>(value_)) {
            if (!first) out += ',';
            first = false;
            writeString(out, k);
            out += ':';
            v.writeTo(out);
        }
        out += '}';
        break;
    }
    }
}

} // namespace fw
