#include "platform/services/JsonStrings.h"

#include <optional>
#include <vector>

#include <simdjson.h>

namespace qf {

bool fillStringFields(std::string_view text, std::span<const StringField> fields) {
    // simdjson validates the whole text, UTF-8 and escapes included (a lone surrogate is refused),
    // and refuses nesting beyond its depth limit instead of recursing into it.
    // A byte order mark, as some editors write, is no part of the object.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    simdjson::dom::parser parser;
    simdjson::dom::object object;
    if (parser.parse(text.data(), text.size()).get(object)) return false;
    std::vector<std::optional<std::string>> words(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        simdjson::dom::element member;
        if (object.at_key(fields[i].name).get(member)) continue;
        std::string_view word;
        if (member.get_string().get(word)) return false;
        words[i] = std::string(word);
    }
    for (size_t i = 0; i < fields.size(); ++i)
        if (words[i]) *fields[i].target = std::move(*words[i]);
    return true;
}

}  // namespace qf
