/*
 * Turns the bytes of a progress, roster or settings file into the matching record, or into an
 * empty result with an error text. Parsing gives a flat graph; Builder then walks it from the root
 * object, matches class layouts to the RecordTable of the wanted type and copies values field by
 * field through nested records and lists. A strict build stops at the first fault, while a
 * salvaging one catches faults per field and per list slot, leaves the earlier value there and
 * counts the records that came through. The input bytes must stay alive during a call, because the
 * graph's strings point into them.
 */
#include "progress/SaveFileReader.h"

#include <array>
#include <map>
#include <new>
#include <string_view>

#include "progress/NrbfGraph.h"
#include "progress/RecordFields.h"
#include "progress/SaveFileNames.h"

namespace qf {
namespace {


// Faults found while building are thrown as ParseError, the same type the graph lookups throw, so
// the catches in record, salvageSlots and guarded handle both alike.
[[noreturn]] void fail(std::string message) { throw ParseError(std::move(message)); }

std::string quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// Builds records from a parsed graph. The depth of the build is that of the record types, never
// the file's; an object named by two references becomes two copies, so what the copies allocate
// (list storage and string text) is charged to a budget proportional to the file's size.
class Builder {
public:
    // A salvaging build keeps what builds of a damaged graph: a field that does not build keeps
    // the value it had (the defaults), an object that is not of its class is skipped.
    Builder(const Graph& graph, std::size_t fileSize, bool salvaging = false)
        : g_(graph), budget_(16 * fileSize + 1024), checked_(graph.layouts.size()), salvaging_(salvaging) {}

    // How many records of a class were built with every field, by class name.
    int whole(std::string_view className) const {
        // A class with no complete record has no entry in the map, which counts as zero.
        auto it = whole_.find(className);
        return it == whole_.end() ? 0 : it->second;
    }

    // Starts from a default record so that a field lost in a salvaging build still has a value. A
    // missing root, or one whose layout does not fit R, throws even when salvaging, because record
    // only starts catching once it reaches the fields.
    template <SavedRecord R>
    R root() {
        R r;
        record(g_.find(g_.rootId), Where{"root"}, r);
        return r;
    }

private:
    // Where an object was reached from, for messages only.
    struct Where {
        std::string_view text;
        // Zero means the object was not reached through an array. With text "slot" and arrayId 7 a
        // message begins "slot of array 7"; with a member name alone it begins with that name.
        std::int32_t arrayId = 0;
        std::string str() const {
            return std::string(text) + (arrayId ? " of array " + std::to_string(arrayId) : "");
        }
    };

    // A layout once matched to a record type: the member index of each field, in field order.
    struct Checked {
        // Holds the address of the matched type's kTypeKey. It is null until the first match, so a
        // fresh entry equals no type.
        const void* type = nullptr;
        std::array<std::uint8_t, 8> member{};
    };
    // Used for its address alone: each type gets its own variable, so one pointer comparison tells
    // whether a layout was already matched to R.
    template <class T>
    static inline constexpr char kTypeKey = 0;

    void charge(std::size_t bytes) {
        // Compared before subtracting because budget_ is unsigned: going below zero would wrap
        // round to an enormous allowance. A refused charge leaves the budget as it was, so a
        // salvaging build can still afford smaller items later.
        if (bytes > budget_) fail("shared objects expand to more than 16 times the file's size");
        budget_ -= bytes;
    }

    // Fills out, which holds defaults, from object o of class R.
    template <SavedRecord R>
    void record(const Object& o, Where where, R& out) {
        const char* expected = RecordTable<R>::className;
        if (o.kind != Object::Kind::Class)
            fail(where.str() + ": object " + std::to_string(o.id) + " is not a " + expected);
        // Objects that share a layout are matched once. On a mismatch check throws before the
        // assignment, so an entry only ever describes a layout that fitted. If the entry belongs
        // to another record type, check runs again and fails on the class name.
        Checked& checked = checked_[o.layout];
        if (checked.type != &kTypeKey<R>) checked = check<R>(o, where);
        std::span<const Member> members = g_.membersOf(o);
        std::span<const Value> values = g_.valuesOf(o);
        std::size_t f = 0;
        bool allFields = true;
        forEachField<R>([&](const char*, auto member) {
            // The same index serves both spans, so a class object needs one value entry per
            // member. If a file stores Player as desbloqueado, id, cantidadEstrella,
            // checked.member is {1, 2, 0} and the field id reads member 1. f advances before
            // anything can throw, which keeps later fields aligned when a salvaging build skips
            // one.
            std::size_t i = checked.member[f++];
            if (!salvaging_) return assign(out.*member, members[i], values[i], expected);
            try {
                assign(out.*member, members[i], values[i], expected);
            } catch (const ParseError&) {
                allFields = false;
            }
        });
        // Only faults that reach this level clear allFields. When salvaging, a nested record
        // handles its own field faults and salvageSlots its own elements, so a world can count as
        // whole while one of its levels does not.
        if (allFields) ++whole_[expected];
    }

    // Matches a layout to R: its class name, and exactly R's fields in any order.
    template <SavedRecord R>
    Checked check(const Object& o, Where where) {
        // Checked::member has eight places, so a record type with more fields needs that array
        // enlarged together with this limit.
        static_assert(fieldCount<R>() <= 8);
        const char* expected = RecordTable<R>::className;
        std::string_view className = g_.layouts[o.layout].className;
        if (className != expected)
            fail(where.str() + ": object " + std::to_string(o.id) + " is a " + quoted(className) + ", not a " +
                 expected);
        std::span<const Member> members = g_.membersOf(o);
        if (members.size() != fieldCount<R>())
            fail(std::string(expected) + " object " + std::to_string(o.id) + " has " +
                 std::to_string(members.size()) + " members, not " + std::to_string(fieldCount<R>()));
        // Equal counts and every field found once means the members are exactly the fields.
        Checked c;
        std::size_t f = 0;
        forEachField<R>([&](const char* name, auto) {
            // The index fits a byte: the member count was just found equal to the field count,
            // which is at most 8.
            c.member[f++] = static_cast<std::uint8_t>(indexOf(members, name, o, expected));
        });
        c.type = &kTypeKey<R>;
        return c;
    }

    static std::size_t indexOf(std::span<const Member> members, std::string_view name, const Object& o,
                               const char* className) {
        for (std::size_t i = 0; i < members.size(); ++i)
            if (members[i].name == name) return i;
        fail(std::string(className) + " object " + std::to_string(o.id) + " has no member " + quoted(name));
    }

    [[noreturn]] static void wrongType(const Member& m, const char* className, const char* expected) {
        fail("member " + quoted(m.name) + " of " + className + " is not " + expected);
    }

    const Object& target(const Member& m, const Value& v, const char* className) {
        // A null reference is a fault here, not an empty value: it ends a strict build, and in a
        // salvaging one the field keeps what it had.
        if (v.kind != Value::Kind::Reference) fail("member " + quoted(m.name) + " of " + className + " is null");
        return g_.find(v.number);
    }

    void assign(std::int32_t& out, const Member& m, const Value& v, const char* className) {
        // The member's declared type is what gets checked, not the kind of the value. The overload
        // itself is chosen at compile time from the type of the C++ field.
        if (m.type != BinaryType::Primitive || m.primitive != PrimitiveType::Int32)
            wrongType(m, className, "an Int32");
        out = v.number;
    }

    void assign(bool& out, const Member& m, const Value& v, const char* className) {
        if (m.type != BinaryType::Primitive || m.primitive != PrimitiveType::Boolean)
            wrongType(m, className, "a Boolean");
        out = v.number != 0;
    }

    void assign(std::string& out, const Member& m, const Value& v, const char* className) {
        if (m.type != BinaryType::String) wrongType(m, className, "a String");
        const Object& s = target(m, v, className);
        if (s.kind != Object::Kind::String)
            fail("member " + quoted(m.name) + " of " + className + " refers to object " + std::to_string(s.id) +
                 ", which is not a string");
        // Paid before copying. A string object named by two fields is charged twice, since each
        // field gets its own copy.
        charge(s.text.size());
        out.assign(s.text);
    }

    template <SavedRecord T>
    void assign(T& out, const Member& m, const Value& v, const char* className) {
        if (m.type != BinaryType::Class) wrongType(m, className, "a Class");
        record(target(m, v, className), Where{m.name}, out);
    }

    template <SavedRecord E>
    void assign(std::vector<E>& out, const Member& m, const Value& v, const char* className) {
        if (m.type != BinaryType::SystemClass) wrongType(m, className, "a SystemClass");
        const Object& list = target(m, v, className);
        static constexpr const char* kListClass = "list";
        const char* element = RecordTable<E>::className;
        // Exactly three members, together with the three lookups by name below, means the list has
        // these members and no others, in whatever order.
        if (list.kind != Object::Kind::Class || !isListClassName<E>(g_.layouts[list.layout].className) ||
            g_.membersOf(list).size() != 3)
            fail("member " + quoted(m.name) + " of " + className + " refers to object " +
                 std::to_string(list.id) + ", which is not a list of " + element);
        std::span<const Member> members = g_.membersOf(list);
        std::span<const Value> values = g_.valuesOf(list);
        std::size_t items = indexOf(members, kListItems, list, kListClass);
        std::size_t sizeIndex = indexOf(members, kListSize, list, kListClass);
        std::size_t version = indexOf(members, kListVersion, list, kListClass);
        std::int32_t size;
        std::int32_t changes;  // checked, not kept
        assign(size, members[sizeIndex], values[sizeIndex], kListClass);
        assign(changes, members[version], values[version], kListClass);
        if (members[items].type != BinaryType::Class) wrongType(members[items], kListClass, "a Class");
        const Object& array = target(members[items], values[items], kListClass);
        if (array.kind != Object::Kind::Array || array.text != element)
            fail("_items of list " + std::to_string(list.id) + " refers to object " + std::to_string(array.id) +
                 ", which is not an array of " + element);
        // The sign is tested before size is converted to an unsigned type below. _size may be
        // smaller than the array: 3 used of 4 slots passes, 5 of 4 fails.
        if (size < 0 || size > array.length)
            fail("list " + std::to_string(list.id) + " has _size " + std::to_string(size) + " but its array " +
                 std::to_string(array.id) + " has " + std::to_string(array.length) + " slots");

        // Must come before any storage is allocated. A long run of empty slots is a single entry
        // in the graph, so an array's length says little about how many bytes the file spent on
        // it.
        charge(std::size_t(size) * sizeof(E));
        if (salvaging_) return salvageSlots(out, array, std::size_t(size));
        out.clear();
        out.reserve(std::size_t(size));
        for (const Value& slot : g_.valuesOf(array)) {
            // Tested before the slot is looked at, so unused slots past _size may be empty: with
            // _size 3 and 4 slots, the trailing null is never examined.
            if (out.size() == std::size_t(size)) break;
            if (slot.kind != Value::Kind::Reference)
                fail("slot " + std::to_string(out.size()) + " of array " + std::to_string(array.id) +
                     " is empty but the list holds " + std::to_string(size));
            record(g_.find(slot.number), Where{"slot", array.id}, out.emplace_back());
        }
    }

    // Each element that builds replaces the one at its position; the others keep theirs.
    template <SavedRecord E>
    void salvageSlots(std::vector<E>& out, const Object& array, std::size_t size) {
        // Positions already in out keep their values, and new ones start as defaults. With size 5
        // and the entries reference, null run of 2, reference, the elements built are 0 and 3,
        // while 1, 2 and 4 stay as they are.
        out.resize(size);
        std::size_t slot = 0;
        for (const Value& v : g_.valuesOf(array)) {
            if (slot >= size) break;
            if (v.kind != Value::Kind::Reference) {
                slot += std::size_t(v.number);  // a run of empty slots
                continue;
            }
            try {
                record(g_.find(v.number), Where{"slot", array.id}, out[slot]);
            } catch (const ParseError&) {
            }
            // Advances after a failed element too, so that the following ones still land at their
            // own positions.
            ++slot;
        }
    }

    const Graph& g_;
    // Bytes that copies may still allocate. A file of 1000 bytes starts with 16 * 1000 + 1024 =
    // 17024.
    std::size_t budget_;
    std::vector<Checked> checked_;  // by layout index
    bool salvaging_;
    // The keys are views of the className literals in RecordTable, which last for the whole
    // program, not of names in the file.
    std::map<std::string_view, int, std::less<>> whole_;
};

std::string countOf(int kept, std::size_t all, const char* what) {
    return std::to_string(kept) + " of " + std::to_string(all) + " " + what;
}

std::string keptText(const Builder& b, const Partida& p) {
    int worlds = b.whole("Mundo1") + b.whole("Mundo2") + b.whole("Mundo3");
    // Taken from the lists as they ended up, so levels that kept their defaults count in the total
    // but not among those kept.
    std::size_t levels = p.mundo1.Niveles.size() + p.mundo2.Niveles.size() + p.mundo3.Niveles.size();
    return countOf(worlds, 3, "worlds") + " and " + countOf(b.whole("Niveles"), levels, "levels");
}
std::string keptText(const Builder& b, const Players& p) {
    return countOf(b.whole("Player"), p.Playes.size(), "characters");
}
std::string keptText(const Builder& b, const ConfigGeneral&) {
    return b.whole("ConfigGeneral") ? "the settings" : "part of the settings";
}

template <SavedRecord R>
Salvaged<R> salvaged(const Graph& g, std::size_t fileSize, std::string stoppedBecause) {
    Builder b(g, fileSize, true);
    // The build has to finish before keptText runs, since it fills both the counters and the lists
    // that the text is made from.
    Salvaged<R> s{b.root<R>(), std::move(stoppedBecause), {}};
    s.kept = keptText(b, s.record);
    return s;
}

// The root's place in AnyRecord, by its class name.
std::size_t rootIndex(const Graph& g) {
    // The indices returned here are tied to the switches in readAny and salvageAny, so the three
    // must change together. A root that is not a class object ends in the same failure as one of
    // an unlisted class.
    const Object& root = g.find(g.rootId);
    std::string_view name = root.kind == Object::Kind::Class ? g.layouts[root.layout].className : "";
    if (name == RecordTable<Partida>::className) return 0;
    if (name == RecordTable<Players>::className) return 1;
    if (name == RecordTable<ConfigGeneral>::className) return 2;
    fail("root object " + std::to_string(root.id) + " is not a saved record");
}

template <class F>
auto guarded(std::string* error, F&& f) -> decltype(f()) {
    // Only these two exceptions become an empty result; others pass through to the caller. error
    // may be null, and it is left untouched on success.
    try {
        return f();
    } catch (const ParseError& e) {
        if (error) *error = e.what();
    } catch (const std::bad_alloc&) {
        if (error) *error = "out of memory";
    }
    return std::nullopt;
}

}  // namespace

template <class R>
std::optional<R> read(std::span<const std::uint8_t> bytes, std::string* error) {
    // The return type is spelled out because guarded takes its own from it and must be able to
    // return nullopt.
    return guarded(error, [&]() -> std::optional<R> {
        Graph g = qf::parse(bytes);
        return Builder(g, bytes.size()).root<R>();
    });
}

template <class R>
std::optional<Salvaged<R>> salvage(std::span<const std::uint8_t> bytes, std::string* error) {
    return guarded(error, [&]() -> std::optional<Salvaged<R>> {
        std::string stopped;
        Graph g = qf::parseSalvaging(bytes, stopped);
        return salvaged<R>(g, bytes.size(), std::move(stopped));
    });
}

// The templates are defined in this source file, so other files can link only against the root
// types instantiated here; a new root type needs its own line, and likewise for read below.
template std::optional<Salvaged<Partida>> salvage<Partida>(std::span<const std::uint8_t>, std::string*);
template std::optional<Salvaged<Players>> salvage<Players>(std::span<const std::uint8_t>, std::string*);
template std::optional<Salvaged<ConfigGeneral>> salvage<ConfigGeneral>(std::span<const std::uint8_t>,
                                                                         std::string*);

std::optional<Salvaged<AnyRecord>> salvageAny(std::span<const std::uint8_t> bytes, std::string* error) {
    return guarded(error, [&]() -> std::optional<Salvaged<AnyRecord>> {
        std::string stopped;
        Graph g = qf::parseSalvaging(bytes, stopped);
        // Each root type gives a different Salvaged<R>, so a generic lambda brings them to the one
        // type this function returns.
        auto any = [](auto s) { return Salvaged<AnyRecord>{std::move(s.record), std::move(s.stoppedBecause), s.kept}; };
        // The root object must have survived the damage, because its class alone decides which
        // record to build; otherwise the call fails with an error.
        switch (rootIndex(g)) {
            case 0: return any(salvaged<Partida>(g, bytes.size(), std::move(stopped)));
            case 1: return any(salvaged<Players>(g, bytes.size(), std::move(stopped)));
            default: return any(salvaged<ConfigGeneral>(g, bytes.size(), std::move(stopped)));
        }
    });
}

template std::optional<Partida> read<Partida>(std::span<const std::uint8_t>, std::string*);
template std::optional<Players> read<Players>(std::span<const std::uint8_t>, std::string*);
template std::optional<ConfigGeneral> read<ConfigGeneral>(std::span<const std::uint8_t>, std::string*);

std::optional<AnyRecord> readAny(std::span<const std::uint8_t> bytes, std::string* error) {
    return guarded(error, [&]() -> std::optional<AnyRecord> {
        Graph g = qf::parse(bytes);
        Builder b(g, bytes.size());
        // Each case yields a different record type, which converts to AnyRecord inside the
        // optional through the lambda's declared return type.
        switch (rootIndex(g)) {
            case 0: return b.root<Partida>();
            case 1: return b.root<Players>();
            default: return b.root<ConfigGeneral>();
        }
    });
}

}  // namespace qf
