// Read-only view of parsed JSON for the scene loader. Scene files are parsed with simdjson, over ten
// times faster than a DOM of maps, so a level with hundreds of objects loads within a frame or two.
// The view offers the few queries the loader needs; a missing key or index gives a null view.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <simdjson.h>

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

// A parsed document and the parser that owns its memory.
class JsonDocument {
public:
    // Parses `text`; nullopt when it is not valid JSON.
    static std::shared_ptr<const JsonDocument> parse(const std::string& text) {
        auto doc = std::make_shared<JsonDocument>();
        simdjson::dom::element root;
        if (doc->parser_.parse(text.data(), text.size()).get(root)) return nullptr;
        doc->root_ = JsonView(root);
        return doc;
    }
    const JsonView& root() const { return root_; }

private:
    simdjson::dom::parser parser_;
    JsonView root_;
};

}  // namespace qf
