/*
 * Encodes a saved record, with all it contains, as a .NET binary object graph in memory.
 * GraphWriter::run writes the stream header, the library record and the root, then drains a queue.
 * Numbers, flags and first uses of strings are written in place, while nested records, lists and
 * arrays leave a reference and join the queue, which may grow as it is drained. One counter
 * numbers objects and strings alike, so the order of writing decides the ids. The queue and the
 * string table point into the input, which must stay alive and unchanged until run returns.
 */
#include "progress/SaveFileWriter.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "progress/NrbfTypes.h"
#include "progress/RecordFields.h"
#include "progress/SaveFileNames.h"

namespace qf {
namespace {


// One distinct address per class, to find the object that carried its class record.
template <class T>
inline constexpr char kClassKey = 0;

// Capacity of a list grown by appending from empty: 0, then 4, 8, 16, ...
std::int32_t listCapacity(std::size_t size) {
    if (size == 0) return 0;
    // Five elements give 8, which leaves three slots for writeArray to fill with nulls; eight
    // elements stay at 8.
    std::size_t capacity = 4;
    while (capacity < size) capacity *= 2;
    return static_cast<std::int32_t>(capacity);
}

class GraphWriter {
public:
    template <SavedRecord R>
    std::vector<std::uint8_t> run(const R& root) {
        out_.reserve(4096);
        queue_.reserve(256);
        byte(RecordType::SerializedStreamHeader);
        // Root id, header id, then major and minor format version. The root id must match the one
        // passed to writeObject below.
        int32(1);
        int32(-1);
        int32(1);
        int32(0);
        byte(RecordType::BinaryLibrary);
        int32(qf::kLibraryId);
        string(kLibraryName);
        // Set before the root is written, since writing the root already hands out ids to its
        // strings and nested objects.
        nextId_ = 3;
        writeObject(root, 1);
        // Breadth first: objects are written in the order their references were.
        for (std::size_t i = 0; i < queue_.size(); ++i) queue_[i].write(*this, queue_[i].object, queue_[i].id);
        byte(RecordType::MessageEnd);
        return std::move(out_);
    }

private:
    // An object waiting to be written, with its type erased: write restores the type that
    // reference knew. The object is not owned.
    struct Pending {
        const void* object;
        std::int32_t id;
        void (*write)(GraphWriter&, const void*, std::int32_t);
    };

    void byte(std::uint8_t b) { out_.push_back(b); }
    void byte(RecordType t) { byte(static_cast<std::uint8_t>(t)); }
    void byte(BinaryType t) { byte(static_cast<std::uint8_t>(t)); }
    void byte(PrimitiveType t) { byte(static_cast<std::uint8_t>(t)); }

    // Least significant byte first on any machine: 258 becomes 02 01 00 00. The shift is done
    // unsigned, so -1 becomes four FF bytes.
    void int32(std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) byte(static_cast<std::uint8_t>(u >> (8 * i)));
    }

    // The length goes first, seven bits to a byte, low bits first, with the top bit set while more
    // follow: 300 becomes AC 02. It counts bytes, not characters, and an empty string is a single
    // 0.
    void string(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            byte(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        byte(static_cast<std::uint8_t>(n));
        out_.insert(out_.end(), s.begin(), s.end());
    }

    // Hands out the id for an object written later, and queues it.
    template <class T, void (GraphWriter::*Write)(const T&, std::int32_t)>
    void reference(const T& object) {
        // The id is fixed now though the object comes later, so these references point forward in
        // the stream.
        std::int32_t id = nextId_++;
        byte(RecordType::MemberReference);
        int32(id);
        queue_.push_back({&object, id, [](GraphWriter& w, const void* p, std::int32_t i) {
                              (w.*Write)(*static_cast<const T*>(p), i);
                          }});
    }

    // Writes the class record on a class's first object, a ClassWithId after. True if full.
    template <class T>
    bool classHeader(std::int32_t id, bool system) {
        // The metadata id is that of the first object of the class, whose record holds the names
        // and types that later objects reuse.
        for (auto [key, metadataId] : classIds_) {
            if (key == &kClassKey<T>) {
                byte(RecordType::ClassWithId);
                int32(id);
                int32(metadataId);
                return false;
            }
        }
        classIds_.emplace_back(&kClassKey<T>, id);
        // The system form names no library. For the other form the caller must add the library id
        // after the member types, as writeObject does.
        byte(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
        int32(id);
        return true;
    }

    template <class T>
    void memberType() {
        if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, bool>)
            byte(BinaryType::Primitive);
        else if constexpr (std::is_same_v<T, std::string>)
            byte(BinaryType::String);
        else if constexpr (IsList<T>::value)
            byte(BinaryType::SystemClass);
        else
            byte(BinaryType::Class);
    }

    // Adds what the type byte from memberType leaves open. A string needs nothing more, so it has
    // no branch here; the two functions must agree on each type.
    template <class T>
    void memberInfo() {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            byte(PrimitiveType::Int32);
        } else if constexpr (std::is_same_v<T, bool>) {
            byte(PrimitiveType::Boolean);
        } else if constexpr (IsList<T>::value) {
            static const std::string name = listClassName<typename IsList<T>::Element>();
            string(name);
        } else if constexpr (SavedRecord<T>) {
            string(RecordTable<T>::className);
            int32(qf::kLibraryId);
        }
    }

    template <class T>
    void memberValue(const T& value) {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            int32(value);
        } else if constexpr (std::is_same_v<T, bool>) {
            byte(value ? 1 : 0);
        } else if constexpr (std::is_same_v<T, std::string>) {
            // The reference points into the string table and holds only until the next stringId
            // call, which may move the table. The new id is therefore stored before anything else
            // is looked up.
            std::int32_t& id = stringId(value);
            if (id == 0) {
                id = nextId_++;
                byte(RecordType::BinaryObjectString);
                int32(id);
                string(value);
            } else {
                // A repeated text refers back to its first record, which is already in the stream
                // because strings are not queued.
                byte(RecordType::MemberReference);
                int32(id);
            }
        } else if constexpr (IsList<T>::value) {
            reference<T, &GraphWriter::writeList<typename IsList<T>::Element>>(value);
        } else {
            reference<T, &GraphWriter::writeObject<T>>(value);
        }
    }

    template <SavedRecord R>
    void writeObject(const R& object, std::int32_t id) {
        if (classHeader<R>(id, false)) {
            string(RecordTable<R>::className);
            int32(static_cast<std::int32_t>(fieldCount<R>()));
            // The format wants columns: all names, then all type bytes, then all extra type
            // information. Each pass visits the fields in the same order, as do the values below.
            forEachField<R>([&](const char* name, auto) { string(name); });
            forEachField<R>([&](const char*, auto member) { memberType<FieldType<decltype(member)>>(); });
            forEachField<R>([&](const char*, auto member) { memberInfo<FieldType<decltype(member)>>(); });
            int32(qf::kLibraryId);
        }
        // Values follow in field order for every object, whether its header was full or short.
        forEachField<R>([&](const char*, auto member) { memberValue(object.*member); });
    }

    // A list is its runtime's three members: the element array, the count and the change count.
    template <SavedRecord E>
    void writeList(const std::vector<E>& list, std::int32_t id) {
        if (classHeader<std::vector<E>>(id, true)) {
            static const std::string name = listClassName<E>();
            static const std::string itemsType = arrayClassName<E>();
            string(name);
            int32(3);
            string(kListItems);
            string(kListSize);
            string(kListVersion);
            byte(BinaryType::Class);
            byte(BinaryType::Primitive);
            byte(BinaryType::Primitive);
            string(itemsType);
            int32(qf::kLibraryId);
            byte(PrimitiveType::Int32);
            byte(PrimitiveType::Int32);
        }
        // The same vector is queued again, this time for writeArray: list and array are two
        // objects with two ids in the file. The reference comes first to match the order of the
        // member names.
        reference<std::vector<E>, &GraphWriter::writeArray<E>>(list);
        // Lists are only ever appended to, so the change count equals the count.
        int32(static_cast<std::int32_t>(list.size()));
        int32(static_cast<std::int32_t>(list.size()));
    }

    template <SavedRecord E>
    void writeArray(const std::vector<E>& list, std::int32_t id) {
        std::int32_t capacity = listCapacity(list.size());
        byte(RecordType::BinaryArray);
        int32(id);
        byte(qf::kArraySingle);
        // One dimension, followed by its length, which is the capacity and not the element count.
        int32(1);
        int32(capacity);
        byte(BinaryType::Class);
        string(RecordTable<E>::className);
        int32(qf::kLibraryId);
        for (const E& element : list) reference<E, &GraphWriter::writeObject<E>>(element);
        // Unused slots are written as one run of nulls in the shortest record that fits. 3
        // elements in 4 slots leave 1, a plain null; 5 in 8 leave 3, counted in a byte; 513 in
        // 1024 leave 511, which needs the four-byte count. A full or empty array writes none.
        std::int32_t empty = capacity - static_cast<std::int32_t>(list.size());
        if (empty == 1) {
            byte(RecordType::ObjectNull);
        } else if (empty >= 2 && empty <= 255) {
            byte(RecordType::ObjectNullMultiple256);
            byte(static_cast<std::uint8_t>(empty));
        } else if (empty >= 256) {
            byte(RecordType::ObjectNullMultiple);
            int32(empty);
        }
    }

    std::vector<std::uint8_t> out_;
    std::int32_t nextId_ = 1;
    std::vector<Pending> queue_;
    std::vector<std::pair<const void*, std::int32_t>> classIds_;
    // The id of the string record already written with this text, or a 0 to set. An open-addressed
    // table: a file holds a few hundred strings, and a node-based map costs more than the writing.
    std::int32_t& stringId(std::string_view text) {
        // Keeps the table at most half full, so a probe always meets an empty slot and ends. The
        // first call grows it from nothing to 256 slots, which hold 128 texts.
        if (2 * (stringCount_ + 1) > strings_.size()) growStrings();
        // The mask replaces a remainder and needs a power-of-two size, which 256 and its doublings
        // keep.
        std::size_t mask = strings_.size() - 1;
        for (std::size_t i = std::hash<std::string_view>()(text) & mask;; i = (i + 1) & mask) {
            auto& [key, id] = strings_[i];
            // An id of 0 marks a free slot, so the caller must store a nonzero id; otherwise the
            // text is counted but its slot still looks free.
            if (id == 0) {
                key = text;
                ++stringCount_;
                return id;
            }
            if (key == text) return id;
        }
    }

    void growStrings() {
        // Starts as the new, larger table and becomes the old one after the swap. Entries are
        // inserted again because their slots depend on the size, and stringId counts them anew
        // from 0.
        std::vector<std::pair<std::string_view, std::int32_t>> old(std::max<std::size_t>(256, 2 * strings_.size()));
        old.swap(strings_);
        stringCount_ = 0;
        for (const auto& [key, id] : old)
            if (id != 0) stringId(key) = id;
    }

    std::vector<std::pair<std::string_view, std::int32_t>> strings_;
    std::size_t stringCount_ = 0;
};

}  // namespace

std::vector<std::uint8_t> write(const Partida& root) { return GraphWriter().run(root); }
std::vector<std::uint8_t> write(const Players& root) { return GraphWriter().run(root); }
std::vector<std::uint8_t> write(const ConfigGeneral& root) { return GraphWriter().run(root); }

}  // namespace qf
