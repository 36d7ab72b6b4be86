// Read-only view of parsed JSON for the scene loader. Scene files are parsed with simdjson, over ten
// times faster than a DOM of maps, so a level with hundreds of objects loads within a frame or two.
// The view offers the few queries the loader needs; a missing key or index gives a null view.
#pragma once

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <simdjson.h>

#include "platform/services/JsonText.h"

namespace qf {

class JsonView {
public:
    JsonView() = default;
    explicit JsonView(simdjson::dom::element e) : e_(e), valid_(true) {}

    bool isNull() const { return !valid_ || e_.type() == simdjson::dom::element_type::NULL_VALUE; }
    bool isObject() const { return valid_ && e_.type() == simdjson::dom::element_type::OBJECT; }
    bool isArray() const { return valid_ && e_.type() == simdjson::dom::element_type::ARRAY; }
    bool isString() const { return valid_ && e_.type() == simdjson::dom::element_type::STRING; }
    bool isBool() const { return valid_ && e_.type() == simdjson::dom::element_type::BOOL; }
    bool isInteger() const {
        return valid_ && (e_.type() == simdjson::dom::element_type::INT64 || e_.type() == simdjson::dom::element_type::UINT64);
    }
    bool isNumber() const { return isInteger() || (valid_ && e_.type() == simdjson::dom::element_type::DOUBLE); }

    bool contains(std::string_view key) const { return isObject() && !(*this)[key].isNull(); }
    JsonView operator[](std::string_view key) const {
        simdjson::dom::element v;
        if (!isObject() || e_.get_object().at_key(key).get(v)) return {};
        return JsonView(v);
    }
    JsonView at(size_t index) const {
        if (!isArray()) return {};
        size_t i = 0;
        for (simdjson::dom::element v : e_.get_array())
            if (i++ == index) return JsonView(v);
        return {};
    }
    size_t size() const {
        if (isArray()) return e_.get_array().size();
        if (isObject()) return e_.get_object().size();
        return 0;
    }
    std::vector<JsonView> elements() const {
        std::vector<JsonView> out;
        if (isArray())
            for (simdjson::dom::element v : e_.get_array()) out.emplace_back(v);
        return out;
    }
    std::vector<std::pair<std::string_view, JsonView>> items() const {
        std::vector<std::pair<std::string_view, JsonView>> out;
        if (isObject())
            for (auto field : e_.get_object()) out.emplace_back(field.key, JsonView(field.value));
        return out;
    }

    // Visits the members (or elements) in order without building a list; stops when `f` returns false.
    template <class F>
    void eachItem(F&& f) const {
        if (isObject())
            for (auto field : e_.get_object())
                if (!f(field.key, JsonView(field.value))) return;
    }
    template <class F>
    void eachElement(F&& f) const {
        if (isArray())
            for (simdjson::dom::element v : e_.get_array())
                if (!f(JsonView(v))) return;
    }
    // An array of exactly two finite numbers.
    bool twoNumbers(double& a, double& b) const {
        if (!isArray()) return false;
        int n = 0;
        bool ok = true;
        eachElement([&](const JsonView& v) {
            if (!v.isNumber() || n >= 2) return ok = false;
            (n++ == 0 ? a : b) = v.number();
            return true;
        });
        return ok && n == 2 && std::isfinite(a) && std::isfinite(b);
    }

    std::string string() const { return isString() ? std::string(e_.get_string().value_unsafe()) : std::string(); }
    double number() const {
        double d = 0;
        if (isNumber() && e_.get_double().get(d) != simdjson::SUCCESS) d = 0;
        return d;
    }
    int64_t integer() const {
        int64_t i = 0;
        if (isInteger() && e_.get_int64().get(i) != simdjson::SUCCESS) i = 0;
        return i;
    }
    bool boolean() const { return isBool() && e_.get_bool().value_unsafe(); }
    std::string dump() const { return valid_ ? simdjson::minify(e_) : "null"; }

private:
    simdjson::dom::element e_;
    bool valid_ = false;
};

// What is wrong with text that did not parse, in a few words: the parser itself says only
// "problem while parsing a number" for a number too large and a malformed one alike.
inline std::string jsonProblem(simdjson::error_code code, std::string_view text) {
    if (code == simdjson::DEPTH_ERROR) return "nested too deep (more than 1024 levels of lists and objects)";
    if (code != simdjson::NUMBER_ERROR && code != simdjson::NUMBER_OUT_OF_RANGE)
        return std::string("not valid JSON (") + simdjson::error_message(code) + ")";
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        if (c != '-' && (c < '0' || c > '9')) continue;
        size_t end = text.find_first_not_of("+-.eE0123456789", i);
        const std::string token(text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
        i += token.size() - 1;
        const bool integer = token.find_first_of(".eE") == std::string::npos;
        char* stop = nullptr;
        errno = 0;
        const double v = std::strtod(token.c_str(), &stop);
        const bool whole = stop == token.c_str() + token.size();
        // JSON has no leading zeros, no bare minus, and no "+" outside exponents.
        const bool wellFormed = whole && token[0] != '+' && token != "-" &&
                                !(token.size() > 1 && token[token[0] == '-'] == '0' &&
                                  std::isdigit(static_cast<unsigned char>(token[(token[0] == '-') + 1])));
        if (!wellFormed) return "malformed number " + token;
        if ((errno == ERANGE && std::isinf(v)) || (integer && std::fabs(v) > 1.8e19))
            return "number too large: " + token;
    }
    return "malformed number";
}

// A parsed document and the parser that owns its memory.
class JsonDocument {
public:
    // Parses `text`; nullptr when it is not valid JSON, with what is wrong in `error`, if given.
    static std::shared_ptr<const JsonDocument> parse(std::string_view fileText, std::string* error = nullptr) {
        auto doc = std::make_shared<JsonDocument>();
        simdjson::dom::element root;
        const std::string_view text = jsonText(fileText);
        if (auto code = doc->parser_.parse(text.data(), text.size()).get(root)) {
            if (error) *error = jsonProblem(code, text);
            return nullptr;
        }
        doc->root_ = JsonView(root);
        return doc;
    }
    const JsonView& root() const { return root_; }

private:
    simdjson::dom::parser parser_;
    JsonView root_;
};

}  // namespace qf
