/*
 * Parses the whole text into a simdjson tree, then fills the caller's strings in two passes: the
 * first checks and collects the words, the second writes them. Every refusal leaves through one
 * helper that sets the fault text and returns false, before any target has been touched.
 */
#include "platform/services/JsonStrings.h"

#include <optional>
#include <vector>

#include <simdjson.h>

#include "platform/scene/JsonView.h"
#include "platform/services/JsonText.h"

namespace qf {

namespace {

const char* shapeOf(simdjson::dom::element_type type) {
    switch (type) {
        case simdjson::dom::element_type::ARRAY: return "an array";
        case simdjson::dom::element_type::STRING: return "a string";
        case simdjson::dom::element_type::BOOL: return "true or false";
        case simdjson::dom::element_type::NULL_VALUE: return "null";
        case simdjson::dom::element_type::OBJECT: return "an object";
        // What remains are simdjson's number types, which one description covers.
        default: return "a number";
    }
}

}  // namespace

bool fillStringFields(std::string_view fileText, std::span<const StringField> fields, std::string* fault) {
    auto fail = [&](std::string why) {
        if (fault) *fault = std::move(why);
        return false;
    };
    const std::string_view text = jsonText(fileText);
    // Text with nothing but white space, or only a byte order mark, is reported as "empty" rather
    // than as a parse error.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return fail("empty");
    // simdjson validates the whole text, UTF-8 and escapes included (a lone surrogate is refused),
    // and refuses nesting beyond its depth limit instead of recursing into it.
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (auto code = parser.parse(text.data(), text.size()).get(root)) return fail(jsonProblem(code, text));
    simdjson::dom::object object;
    if (root.get(object)) return fail(std::string(shapeOf(root.type())) + ", not an object");
    std::vector<std::optional<std::string>> words(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        simdjson::dom::element member;
        if (object.at_key(fields[i].name).get(member)) continue;
        std::string_view word;
        // A member that is present must be a string, and null does not count as missing: {"si":
        // null} fails with "si" is null, not a string.
        if (member.get_string().get(word))
            return fail("\"" + std::string(fields[i].name) + "\" is " + shapeOf(member.type()) + ", not a string");
        words[i] = std::string(word);
    }
    for (size_t i = 0; i < fields.size(); ++i)
        if (words[i]) *fields[i].target = std::move(*words[i]);
    return true;
}

}  // namespace qf
