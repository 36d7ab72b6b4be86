/*
 * Reads a save file, a stream of tagged binary records, into flat tables of objects, values,
 * members and class layouts that refer to one another by index or id. Cursor does the
 * bounds-checked reading, and Parser turns each record into table entries. A strict parse checks
 * references only after MessageEnd, because a target may come later than its use. A salvaging
 * parse keeps the records before the first bad one and leaves references unchecked. Both finish by
 * indexing the ids, which Graph's lookups depend on. Damage is reported by throwing ParseError.
 */
#include "progress/NrbfGraph.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "progress/Utf8.h"

namespace qf {
namespace {

// Callers pass single bytes, so the text and its closing zero take 5 of the 8 chars: 5 gives
// "0x05".
std::string hex(unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", v);
    return buf;
}

[[noreturn]] void fail(std::string message) { throw ParseError(std::move(message)); }

// Reads the stream's basic items from front to back. pos_ never passes the end, because each step
// forward is first checked against left(); this also keeps the subtraction in left() from
// wrapping.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t pos() const { return pos_; }
    std::size_t left() const { return bytes_.size() - pos_; }

    std::uint8_t byte() {
        need(1);
        return bytes_[pos_++];
    }

    std::int32_t int32() {
        need(4);
        std::uint32_t v = 0;
        // Lowest byte first, whatever the byte order of the machine: 2C 01 00 00 gives 0x2C + 0x01
        // * 256 = 300.
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(bytes_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return static_cast<std::int32_t>(v);
    }

    bool boolean() {
        // Taken before the read, so that the message names the offending byte and not the one
        // after it.
        std::size_t at = pos_;
        std::uint8_t b = byte();
        if (b > 1) fail("boolean byte " + hex(b) + " at byte " + std::to_string(at));
        return b == 1;
    }

    // An object, string or library id: never 0, which the format keeps for "no object".
    std::int32_t id() {
        std::size_t at = pos_;
        std::int32_t v = int32();
        if (v == 0) fail("id 0 at byte " + std::to_string(at));
        return v;
    }

    // A count that cannot exceed the bytes left, since each counted item takes at least one.
    std::int32_t count(const char* what) {
        std::size_t at = pos_;
        std::int32_t n = int32();
        // Negative counts go first: cast to size_t below, they would turn into huge numbers and be
        // reported as a truncation.
        if (n < 0) fail(std::string(what) + " " + std::to_string(n) + " at byte " + std::to_string(at));
        if (static_cast<std::size_t>(n) > left())
            fail(truncated() + ": " + what + " " + std::to_string(n) + " at byte " + std::to_string(at) +
                 " exceeds the " + std::to_string(left()) + " bytes left");
        return n;
    }

    // The length comes before the text, 7 bits to a byte, lowest bits first, with the high bit set
    // while more bytes follow: AC 02 gives 0x2C + (2 << 7) = 300. The returned view points into
    // the input bytes and is valid only as long as they are.
    std::string_view string() {
        std::size_t at = pos_;
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            std::uint8_t b = byte();
            // Four bytes have given 28 bits, so the fifth may add only 4 more. Above 0x0F it holds
            // either bits that do not fit into 32 or the mark of a sixth byte.
            if (i == 4 && b > 0x0F)
                fail(std::string(b & 0x80 ? "length prefix longer than 5 bytes" : "length prefix out of range") +
                     " at byte " + std::to_string(at));
            length |= std::uint32_t(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
        if (length > left())
            fail(truncated() + ": string length " + std::to_string(length) + " at byte " + std::to_string(at) +
                 " exceeds the " + std::to_string(left()) + " bytes left");
        std::string_view s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        if (!isValidUtf8(s)) fail("invalid UTF-8 in the string at byte " + std::to_string(at));
        pos_ += length;
        return s;
    }

private:
    // A length that runs past the end is reported as the truncation it most likely is.
    std::string truncated() const { return "truncated at byte " + std::to_string(bytes_.size()); }

    void need(std::size_t n) {
        if (left() < n) fail(truncated());
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// Builds the graph in one forward pass. An instance serves a single run() or salvage(), since both
// move the graph out. Entries are linked by index and not by pointer, because the tables may move
// as they grow.
class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    Graph run() {
        reserve();
        header(true);
        // Stops at MessageEnd and does not look at bytes after it. If the bytes run out earlier,
        // byte() throws, so a stream without its end is refused.
        while (oneRecord()) {
        }
        finish();
        return std::move(g_);
    }

    // Keeps every record that reads whole, up to the first that does not or the end of the bytes.
    Graph salvage(std::string& stoppedBecause) {
        reserve();
        // Outside the try below: a header that cannot be read throws to the caller even when
        // salvaging, as no record has been read yet that could be kept.
        header(false);
        for (;;) {
            Mark mark = markNow();
            try {
                // Reaching MessageEnd leaves stoppedBecause untouched, so an empty text means that
                // the records were read to their end.
                if (!oneRecord()) break;
            } catch (const ParseError& e) {
                rollBack(mark);
                stoppedBecause = e.what();
                break;
            }
        }
        // Has to come before indexIds(), which throws on a repeated id and would lose everything
        // salvaged.
        dropLaterUsesOfAnId();
        g_.indexIds();
        return std::move(g_);
    }

private:
    void reserve() {
        // In proportion to the file, so that a save file is read without regrowing them.
        g_.objects.reserve(in_.left() / 16);
        g_.values.reserve(in_.left() / 4);
        g_.members.reserve(64);
        g_.layouts.reserve(16);
    }

    // Reads one top-level record; false at MessageEnd.
    bool oneRecord() {
        std::size_t at = in_.pos();
        std::uint8_t type = in_.byte();
        switch (static_cast<RecordType>(type)) {
            case RecordType::MessageEnd:
                return false;
            case RecordType::BinaryLibrary: {
                Object& lib = add(Object::Kind::Library, in_.id(), at);
                lib.text = in_.string();
                break;
            }
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::SystemClassWithMembersAndTypes:
                classWithMembers(static_cast<RecordType>(type), at);
                break;
            case RecordType::ClassWithId:
                classWithId(at);
                break;
            case RecordType::BinaryArray:
                array(at);
                break;
            case RecordType::BinaryObjectString:
                stringRecord(at);
                break;
            default:
                // References and null records count only as values inside an object, so at the top
                // level they land here too.
                misplaced(type, at);
        }
        return true;
    }

    // How far the tables were filled before a record, so that a record that does not read whole
    // leaves no trace.
    struct Mark {
        std::size_t objects, values, members, layouts;
    };
    Mark markNow() const { return {g_.objects.size(), g_.values.size(), g_.members.size(), g_.layouts.size()}; }
    void rollBack(const Mark& m) {
        // Must run before layoutOwners_ is shortened, as it names the ids registered since the
        // mark. references_ and libraryRefs_ keep the entries of the dropped record: only finish()
        // reads them, and salvage() does not call it.
        for (std::size_t i = m.layouts; i < layoutOwners_.size(); ++i) layoutByObject_.erase(layoutOwners_[i]);
        layoutOwners_.resize(m.layouts);
        g_.layouts.resize(m.layouts);
        g_.members.resize(m.members);
        g_.values.resize(m.values);
        g_.objects.resize(m.objects);
        // The remembered layout may be one of those just removed.
        lastLayout_ = kNoLayout;
    }

    // A salvaged graph ends at the first object whose id an earlier one already carries.
    void dropLaterUsesOfAnId() {
        std::unordered_set<std::int32_t> seen;
        for (std::size_t i = 0; i < g_.objects.size(); ++i)
            if (!seen.insert(g_.objects[i].id).second) {
                // Ids 1, 2, 3, 2, 4 leave 1, 2, 3: the 4 goes as well, although its own id is not
                // repeated.
                g_.objects.resize(i);
                return;
            }
    }

    // A record type these files use, where it does not belong, or one they never use.
    [[noreturn]] static void misplaced(std::uint8_t type, std::size_t at) {
        fail((isUsedRecordType(type) ? "record type " + hex(type) + " out of place" : "unknown record type " + hex(type)) +
             " at byte " + std::to_string(at));
    }

    // A salvaging read takes any version: the bytes that damaged the file may be these.
    void header(bool checkVersion) {
        std::uint8_t type = in_.byte();
        if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            fail("no stream header: record type " + hex(type) + " at byte 0");
        g_.rootId = in_.int32();
        in_.int32();  // the header id is not interpreted
        std::size_t majorAt = in_.pos();
        std::int32_t major = in_.int32();
        in_.int32();  // nor the minor version
        // The runtime that writes these files refuses any other major version.
        if (checkVersion && major != 1) fail("major version " + std::to_string(major) + " at byte " + std::to_string(majorAt));
    }

    // The returned reference holds only until the next add(), which may move the table.
    Object& add(Object::Kind kind, std::int32_t id, std::size_t at) {
        Object& o = g_.objects.emplace_back();
        o.kind = kind;
        o.id = id;
        o.offset = at;
        return o;
    }

    // The stream lists all member names, then all type bytes, then the extra type information,
    // then the library id if the class is not a system one, and last the values. The separate
    // passes follow that order and cannot be merged into one.
    void classWithMembers(RecordType type, std::size_t at) {
        std::int32_t id = in_.id();
        Layout layout;
        layout.className = in_.string();
        layout.memberCount = static_cast<std::uint32_t>(in_.count("member count"));
        layout.firstMember = static_cast<std::uint32_t>(g_.members.size());
        for (std::uint32_t i = 0; i < layout.memberCount; ++i) g_.members.push_back({in_.string(), {}});
        // The span stays valid because g_.members does not grow again while it is in use.
        std::span<Member> members(g_.members.data() + layout.firstMember, layout.memberCount);
        for (Member& m : members) {
            std::size_t typeAt = in_.pos();
            std::uint8_t t = in_.byte();
            if (t > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
                fail("unknown binary type " + hex(t) + " at byte " + std::to_string(typeAt));
            m.type = static_cast<BinaryType>(t);
        }
        for (Member& m : members) typeInfo(m.type, &m.primitive);
        if (type == RecordType::ClassWithMembersAndTypes) libraryRef(in_.int32());

        auto index = static_cast<std::uint32_t>(g_.layouts.size());
        g_.layouts.push_back(layout);
        // The layout is already in the table here, because memberValues() below looks it up by
        // index. The class id is registered so that later ClassWithId records can borrow the
        // layout.
        if (!layoutByObject_.try_emplace(id, index).second)
            fail("id " + std::to_string(id) + " used twice");
        // Only after the insertion succeeded: rollBack() erases the ids listed here, so listing a
        // repeated id would remove the entry of the earlier class.
        layoutOwners_.push_back(id);
        memberValues(add(Object::Kind::Class, id, at), index);
    }

    // Reads an object whose class was described before: the record names an object that carried
    // the members, and only the values follow. Naming another ClassWithId object fails, since such
    // objects are not entered in layoutByObject_.
    void classWithId(std::size_t at) {
        std::int32_t id = in_.id();
        std::size_t metaAt = in_.pos();
        std::int32_t metadataId = in_.int32();
        // Objects of one class tend to come in a row: remember the last lookup.
        if (metadataId != lastMetadataId_ || lastLayout_ == kNoLayout) {
            auto it = layoutByObject_.find(metadataId);
            if (it == layoutByObject_.end())
                fail("class id " + std::to_string(metadataId) + " at byte " + std::to_string(metaAt) +
                     " names no class record");
            lastMetadataId_ = metadataId;
            lastLayout_ = it->second;
        }
        memberValues(add(Object::Kind::Class, id, at), lastLayout_);
    }

    // Reads a member's additional type information. Only Boolean and Int32 primitives occur in
    // these files; others are refused so that raw values never need a size table. Returns the
    // class name, if the type has one.
    std::string_view typeInfo(BinaryType type, PrimitiveType* primitive) {
        switch (type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: {
                std::size_t at = in_.pos();
                std::uint8_t p = in_.byte();
                if (p != static_cast<std::uint8_t>(PrimitiveType::Boolean) &&
                    p != static_cast<std::uint8_t>(PrimitiveType::Int32))
                    fail("unsupported primitive type " + hex(p) + " at byte " + std::to_string(at));
                *primitive = static_cast<PrimitiveType>(p);
                break;
            }
            case BinaryType::SystemClass:
                return in_.string();
            case BinaryType::Class: {
                std::string_view name = in_.string();
                libraryRef(in_.int32());
                return name;
            }
            default:
                // The other types have no additional information in the stream, and *primitive is
                // left as it was.
                break;
        }
        return {};
    }

    // Only noted here and checked in finish(), so a library record may also follow its use.
    void libraryRef(std::int32_t id) { libraryRefs_.push_back(id); }

    // Adds exactly one value per member, in layout order. Primitives stand in the stream as raw
    // bytes without a record type, so only the layout tells how to read them. Other members begin
    // with a record type; a class or array record nested here is refused as out of place, so
    // reading never recurses.
    void memberValues(Object& object, std::uint32_t layoutIndex) {
        object.layout = layoutIndex;
        object.firstValue = static_cast<std::uint32_t>(g_.values.size());
        const Layout& layout = g_.layouts[layoutIndex];
        // String records read below are added to g_.objects, which may move object.
        std::size_t objectIndex = g_.objects.size() - 1;
        for (std::uint32_t i = 0; i < layout.memberCount; ++i) {
            const Member& m = g_.members[layout.firstMember + i];
            if (m.type == BinaryType::Primitive) {
                if (m.primitive == PrimitiveType::Boolean)
                    g_.values.push_back({Value::Kind::Boolean, in_.boolean() ? 1 : 0});
                else
                    g_.values.push_back({Value::Kind::Int32, in_.int32()});
                continue;
            }
            objectValue(0);
        }
        g_.objects[objectIndex].valueCount =
            static_cast<std::uint32_t>(g_.values.size()) - g_.objects[objectIndex].firstValue;
    }

    // One value that is not a primitive: a string record, a reference or empty slots. Returns the
    // slots it fills: a member value is one (slotsLeft 0), an array's null run up to slotsLeft.
    std::int32_t objectValue(std::int32_t slotsLeft) {
        std::size_t at = in_.pos();
        std::uint8_t type = in_.byte();
        switch (static_cast<RecordType>(type)) {
            case RecordType::BinaryObjectString:
                // The string becomes an object of its own and the value refers to it by id, as a
                // later MemberReference to it would. It needs no entry in references_, because its
                // object has just been added.
                g_.values.push_back({Value::Kind::Reference, stringRecord(at)});
                return 1;
            case RecordType::MemberReference:
                reference(in_.int32());
                return 1;
            case RecordType::ObjectNull:
                g_.values.push_back({Value::Kind::Null, 1});
                return 1;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                if (slotsLeft == 0) fail("null run as a member value at byte " + std::to_string(at));
                std::int32_t run =
                    type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256) ? in_.byte() : in_.int32();
                // A run below 1 would keep the loop in array() from advancing, and one above
                // slotsLeft would overfill the array.
                if (run < 1 || run > slotsLeft)
                    fail("null run of " + std::to_string(run) + " slots at byte " + std::to_string(at) + " with " +
                         std::to_string(slotsLeft) + " slots left");
                // One entry stands for the whole run: an array of 5 slots with a string and then 4
                // nulls has 2 values, so valueCount may be smaller than length.
                g_.values.push_back({Value::Kind::Null, run});
                return run;
            }
            default:
                misplaced(type, at);
        }
    }

    // The target may not have been read yet, so the id is collected here and looked up in
    // finish().
    void reference(std::int32_t id) {
        g_.values.push_back({Value::Kind::Reference, id});
        references_.push_back(id);
    }

    std::int32_t stringRecord(std::size_t at) {
        std::int32_t id = in_.id();
        std::string_view text = in_.string();
        add(Object::Kind::String, id, at).text = text;
        return id;
    }

    void array(std::size_t at) {
        std::int32_t id = in_.id();
        std::size_t typeAt = in_.pos();
        std::uint8_t arrayType = in_.byte();
        if (arrayType != kArraySingle)
            fail("unsupported array type " + hex(arrayType) + " at byte " + std::to_string(typeAt));
        std::size_t rankAt = in_.pos();
        std::int32_t rank = in_.int32();
        if (rank != 1) fail("array rank " + std::to_string(rank) + " at byte " + std::to_string(rankAt));
        std::int32_t length = in_.count("array length");
        std::size_t elementAt = in_.pos();
        std::uint8_t element = in_.byte();
        if (element > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
            fail("unknown binary type " + hex(element) + " at byte " + std::to_string(elementAt));
        // Slots of a primitive array would be raw values; none of these files has one.
        if (element == static_cast<std::uint8_t>(BinaryType::Primitive))
            fail("unsupported array of primitives at byte " + std::to_string(at));
        // Receives the primitive type when the elements are primitive arrays; the graph does not
        // keep it.
        PrimitiveType unused;
        std::string_view elementClass = typeInfo(static_cast<BinaryType>(element), &unused);

        // Kept because strings among the elements are added to g_.objects too and may move a.
        std::size_t objectIndex = g_.objects.size();
        Object& a = add(Object::Kind::Array, id, at);
        a.length = length;
        a.text = element == static_cast<std::uint8_t>(BinaryType::Class) ? elementClass : std::string_view();
        a.firstValue = static_cast<std::uint32_t>(g_.values.size());
        // At least one slot is left on each pass, so objectValue() never receives the 0 that
        // stands for a member value. An empty array skips the loop and has no values.
        for (std::int32_t filled = 0; filled < length;) filled += objectValue(length - filled);
        g_.objects[objectIndex].valueCount =
            static_cast<std::uint32_t>(g_.values.size()) - g_.objects[objectIndex].firstValue;
    }

    // After MessageEnd: every id unique, and every reference and library id resolves.
    void finish() {
        // find() and findOrNull() below need the index; building it also refuses repeated ids.
        g_.indexIds();
        // Called only for the exception it throws when the id is missing.
        for (std::int32_t id : references_) g_.find(id);
        for (std::int32_t id : libraryRefs_)
            if (const Object* lib = g_.findOrNull(id); !lib || lib->kind != Object::Kind::Library)
                fail("library id " + std::to_string(id) + " names no library");
        g_.find(g_.rootId);
    }

    Cursor in_;
    Graph g_;
    static constexpr std::uint32_t kNoLayout = ~0u;
    std::unordered_map<std::int32_t, std::uint32_t> layoutByObject_;
    std::vector<std::int32_t> layoutOwners_;  // by layout index: the object that carried it
    std::int32_t lastMetadataId_ = 0;
    std::uint32_t lastLayout_ = kNoLayout;
    std::vector<std::int32_t> references_;
    std::vector<std::int32_t> libraryRefs_;
};

}  // namespace

// Builds one of two indexes: a table addressed by id when the ids lie close together, otherwise a
// sorted list. Both hold positions in objects, so this has to run again whenever objects are
// added, removed or moved.
void Graph::indexIds() {
    dense_.clear();
    byId_.clear();
    if (objects.empty()) return;
    auto [lo, hi] = std::minmax_element(objects.begin(), objects.end(),
                                        [](const Object& a, const Object& b) { return a.id < b.id; });
    // Computed in 64 bits, since the distance between a negative and a positive id may not fit
    // into 32.
    std::int64_t span = std::int64_t(hi->id) - lo->id + 1;
    // With 100 objects the limit is 264: ids 1 to 250 get the table, while ids spread from 1 to
    // 300 get the list. This bounds the table's size by the number of objects, however far apart
    // the ids are.
    if (span <= 2 * std::int64_t(objects.size()) + 64) {
        denseBase_ = lo->id;
        dense_.assign(std::size_t(span), 0);
        for (std::uint32_t i = 0; i < objects.size(); ++i) {
            std::uint32_t& slot = dense_[std::size_t(objects[i].id - denseBase_)];
            if (slot) fail("id " + std::to_string(objects[i].id) + " used twice");
            // Position plus one, so that 0 can mean no object: ids 3 and 5 at positions 0 and 1
            // give base 3 and the table 1, 0, 2.
            slot = i + 1;
        }
        return;
    }
    byId_.reserve(objects.size());
    for (std::uint32_t i = 0; i < objects.size(); ++i) byId_.emplace_back(objects[i].id, i);
    std::sort(byId_.begin(), byId_.end());
    // Sorting has put equal ids side by side, so comparing neighbours finds any repeat.
    for (std::size_t i = 1; i < byId_.size(); ++i)
        if (byId_[i].first == byId_[i - 1].first) fail("id " + std::to_string(byId_[i].first) + " used twice");
}

// The pointer leads into objects and holds only until that table changes. With no objects both
// indexes are empty, and the search of the empty list gives nullptr.
const Object* Graph::findOrNull(std::int32_t id) const {
    if (!dense_.empty()) {
        std::int64_t at = std::int64_t(id) - denseBase_;
        if (at < 0 || at >= std::int64_t(dense_.size()) || dense_[std::size_t(at)] == 0) return nullptr;
        return &objects[dense_[std::size_t(at)] - 1];
    }
    // Position 0 is the lowest, so this pair never sorts after the entry for the same id.
    auto it = std::lower_bound(byId_.begin(), byId_.end(), std::pair<std::int32_t, std::uint32_t>(id, 0));
    return it == byId_.end() || it->first != id ? nullptr : &objects[it->second];
}

// For ids that must exist; a missing one throws ParseError.
const Object& Graph::find(std::int32_t id) const {
    const Object* o = findOrNull(id);
    if (!o) fail("reference to missing object " + std::to_string(id));
    return *o;
}

Graph parse(std::span<const std::uint8_t> bytes) { return Parser(bytes).run(); }

Graph parseSalvaging(std::span<const std::uint8_t> bytes, std::string& stoppedBecause) {
    // Cleared so that text from an earlier call is not taken for a reason. The graph returned may
    // refer to objects that were not kept: look those up with findOrNull(), as find() throws on
    // them.
    stoppedBecause.clear();
    return Parser(bytes).salvage(stoppedBecause);
}

}  // namespace qf
