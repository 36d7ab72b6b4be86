/*
 * Converts records to JSON and back by walking their field tables, so one pair of templates serves
 * the different record types. toJson and fromJson each choose a branch at compile time (record,
 * list or plain value) and call themselves for fields and list elements. Reading is strict: a
 * wrong type, a missing field or an unknown one throws, with the path to the value in the message.
 * The two public functions add the step between AnyRecord and the concrete root type.
 */
#include "JsonRecords.h"

#include <limits>
#include <stdexcept>

#include "progress/RecordFields.h"

namespace qf {

namespace {

constexpr const char* kType = "$type";

template <class T>
Json toJson(const T& value) {
    if constexpr (SavedRecord<T>) {
        // Json keeps insertion order, so setting the type first puts it ahead of the fields.
        Json j;
        j[kType] = RecordTable<T>::className;
        forEachField<T>([&](const char* name, auto member) { j[name] = toJson(value.*member); });
        return j;
    } else if constexpr (IsList<T>::value) {
        Json a = Json::array();
        for (const auto& e : value) a.push_back(toJson(e));
        return a;
    } else {
        return Json(value);
    }
}

[[noreturn]] void misfit(const std::string& where, const char* expected, const Json& got) {
    throw std::runtime_error(where + ": expected " + expected + ", got " + got.dump());
}

// Fills out from j or throws. The where argument grows on the way down, by a dot and the name for
// a field and by an index such as [2] for a list element. On a throw, out may be partly filled.
template <class T>
void fromJson(const Json& j, T& out, const std::string& where) {
    if constexpr (SavedRecord<T>) {
        const char* className = RecordTable<T>::className;
        if (!j.is_object()) misfit(where, (std::string("a ") + className + " object").c_str(), j);
        auto type = j.find(kType);
        if (type == j.end() || *type != className)
            throw std::runtime_error(where + ": expected \"$type\": \"" + className + "\"");
        // A record with 3 fields must have 4 keys, counting the type. When the count differs, this
        // scan names a key that does not belong. When it matches but one key is wrong, a field
        // must be absent, and the loop below reports that instead.
        if (j.size() != fieldCount<T>() + 1) {
            for (const auto& item : j.items()) {
                const std::string& key = item.key();
                bool known = key == kType;
                forEachField<T>([&](const char* name, auto) { known = known || key == name; });
                if (!known) throw std::runtime_error(where + ": " + className + " has no field \"" + key + "\"");
            }
        }
        forEachField<T>([&](const char* name, auto member) {
            auto it = j.find(name);
            if (it == j.end()) throw std::runtime_error(where + ": missing field \"" + name + "\"");
            fromJson(*it, out.*member, where + "." + name);
        });
    } else if constexpr (IsList<T>::value) {
        if (!j.is_array()) misfit(where, "an array", j);
        out.assign(j.size(), {});
        for (std::size_t i = 0; i < j.size(); ++i) fromJson(j[i], out[i], where + "[" + std::to_string(i) + "]");
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) misfit(where, "true or false", j);
        out = j.get<bool>();
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        // The library keeps non-negative parsed integers as unsigned, and is_number_integer is
        // true for those too. Hence the two cases: 2147483648 fails the first and is barred from
        // the second, where a huge unsigned value could turn negative in the conversion to int64.
        // A number such as 3.0 is a float and is refused.
        bool fits = (j.is_number_unsigned() && j.get<std::uint64_t>() <= std::uint64_t(INT32_MAX)) ||
                    (j.is_number_integer() && !j.is_number_unsigned() && j.get<std::int64_t>() >= INT32_MIN &&
                     j.get<std::int64_t>() <= INT32_MAX);
        if (!fits) misfit(where, "a whole number from -2147483648 to 2147483647", j);
        out = static_cast<std::int32_t>(j.get<std::int64_t>());
    } else {
        if (!j.is_string()) misfit(where, "a string", j);
        out = j.get<std::string>();
    }
}

template <class R>
AnyRecord rootFromJson(const Json& j) {
    R r;
    // Fills a local record, so a throw halfway hands nothing incomplete to the caller.
    fromJson(j, r, RecordTable<R>::className);
    return r;
}

}  // namespace

Json recordToJson(const AnyRecord& record) {
    return std::visit([](const auto& r) { return toJson(r); }, record);
}

AnyRecord recordFromJson(const Json& j) {
    // A root that is not an object gets the end iterator, and so reaches the same error as a
    // missing or unknown type.
    auto type = j.is_object() ? j.find(kType) : j.end();
    if (type != j.end() && *type == RecordTable<Partida>::className) return rootFromJson<Partida>(j);
    if (type != j.end() && *type == RecordTable<Players>::className) return rootFromJson<Players>(j);
    if (type != j.end() && *type == RecordTable<ConfigGeneral>::className) return rootFromJson<ConfigGeneral>(j);
    throw std::runtime_error("the root must be an object with \"$type\" \"Partida\", \"Players\" or \"ConfigGeneral\"");
}

}  // namespace qf
