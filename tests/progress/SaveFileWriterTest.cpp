/*
 * Tests the bytes the writer produces, not just that they can be read again. Small files are
 * compared whole, with a layout written out by hand or a stored file. Larger ones are parsed into
 * a graph of objects and checked for ids, shared strings, class records and empty slots, while
 * short byte searches confirm which record form was used. The expected ids depend on the order in
 * which the writer reaches objects.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "NrbfBytes.h"
#include "progress/NrbfGraph.h"
#include "progress/SaveFileNames.h"
#include "progress/SaveFileWriter.h"

namespace qf {

namespace {

using qf::Object;
using qf::Value;

// Turns pairs of hex digits into bytes. Spaces may stand only between pairs; an odd digit at the
// end is dropped, and text that is not hex makes std::stoi throw.
std::vector<std::uint8_t> hex(std::string_view text) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
        i += 2;
    }
    return out;
}

// The settings file laid out field by field, with the game library name in the middle.
std::vector<std::uint8_t> settingsFile(std::string_view values) {
    std::vector<std::uint8_t> f = hex("00 01000000 FFFFFFFF 01000000 00000000 0C 02000000");
    // One byte is enough for the length only while the name is shorter than 128 bytes; a longer
    // one would need a second prefix byte.
    f.push_back(static_cast<std::uint8_t>(qf::kLibraryName.size()));
    f.insert(f.end(), qf::kLibraryName.begin(), qf::kLibraryName.end());
    // Class record 1, its name with length 0D (13), four members and their names. Four zero bytes
    // mark all members as primitive, then 01 01 08 01 gives Boolean, Boolean, Int32, Boolean, and
    // the last number is the library id. The values passed in must follow that order.
    for (auto b : hex("05 01000000 0D 436F6E66696747656E6572616C 04000000 066D7573696361 06736F6E69646F"
                      " 0C766563657347616E61646F73 0D63616C696669636F4A7565676F 00000000 01010801 02000000"))
        f.push_back(b);
    for (auto b : hex(values)) f.push_back(b);
    f.push_back(0x0B);
    return f;
}

// Finds the bytes anywhere, even across record borders or inside text, so a hit shows presence but
// not position.
bool contains(const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& part) {
    return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

TEST(SaveFileWriter, SettingsFileIsByteExact) {
    std::vector<std::uint8_t> defaults = qf::write(ConfigGeneral());
    EXPECT_EQ(defaults, settingsFile("01 01 00000000 00"));
    // 107 is all except the library name: 23 bytes up to and including its length, 76 for the
    // class record, 7 of values and the end marker.
    EXPECT_EQ(defaults.size(), 107 + qf::kLibraryName.size());

    ConfigGeneral changed;
    changed.vecesGanados = 5;
    changed.sonido = false;
    EXPECT_EQ(qf::write(changed), settingsFile("01 00 05000000 00"));
}

TEST(SaveFileWriter, DefaultRosterAndSettingsEqualThePeersFiles) {
    EXPECT_EQ(qf::write(Players()), readBytes(fixture("nrbf/net-defaults/Players.Quillfen")));
    EXPECT_EQ(qf::write(ConfigGeneral()), readBytes(fixture("nrbf/net-defaults/ConfigGeneral.Quillfen")));
}

TEST(SaveFileWriter, DefaultRosterLayout) {
    std::vector<std::uint8_t> file = qf::write(Players());
    // Ids run in order: root 1, library 2, list 3, array 4, players 5 to 10.
    qf::Graph g = qf::parse(file);
    const Object& array = g.find(4);
    ASSERT_EQ(array.kind, Object::Kind::Array);
    EXPECT_EQ(array.length, 8);
    auto slots = g.valuesOf(array);
    ASSERT_EQ(slots.size(), 7u);  // six references and one run of two empty slots
    for (int i = 0; i < 6; ++i) EXPECT_EQ(slots[i].number, 5 + i);
    EXPECT_EQ(slots[6].kind, Value::Kind::Null);
    EXPECT_TRUE(contains(file, {0x0D, 0x02}));
    // Player 5 carries the one class record; 6 to 10 point to it.
    EXPECT_TRUE(contains(file, hex("05 05000000 06 506C61796572")));
    for (int id = 6; id <= 10; ++id)
        EXPECT_TRUE(contains(file, {0x01, std::uint8_t(id), 0, 0, 0, 0x05, 0, 0, 0})) << id;
}

TEST(SaveFileWriter, DefaultProgressLayout) {
    std::vector<std::uint8_t> file = qf::write(Partida());
    // Same records as the peer's file, which only numbers its ids differently.
    EXPECT_EQ(file.size(), readBytes(fixture("nrbf/net-defaults/Partida.Quillfen")).size());
    qf::Graph g = qf::parse(file);

    int strings = 0;
    int levels = 0;
    for (const Object& o : g.objects) {
        if (o.kind == Object::Kind::String) ++strings;
        if (o.kind == Object::Kind::Class && g.layouts[o.layout].className == "Niveles") ++levels;
    }
    // 75 scene names plus two world names, because worlds 1 and 3 share one string.
    EXPECT_EQ(strings, 77);
    EXPECT_EQ(levels, 75);
    int nivelesRecords = 0;
    int listRecords = 0;
    for (const qf::Layout& l : g.layouts) {
        nivelesRecords += l.className == "Niveles";
        listRecords += l.className == qf::listClassName<Niveles>();
    }
    EXPECT_EQ(nivelesRecords, 1);
    EXPECT_EQ(listRecords, 1);
    // Lists 9 and 10 reuse the class description that came with list 7.
    EXPECT_TRUE(contains(file, hex("01 09000000 07000000")));
    EXPECT_TRUE(contains(file, hex("01 0A000000 07000000")));

    // Ids in the order the writer meets things.
    auto refs = [&](int id) {
        // A value's number is either a plain integer or the id it refers to, so one list can show
        // both. For the root, 0 and the final 1 are fields and 3, 4, 5 are the worlds.
        std::vector<std::int32_t> out;
        for (const Value& v : g.valuesOf(g.find(id))) out.push_back(v.number);
        return out;
    };
    EXPECT_EQ(refs(1), (std::vector<std::int32_t>{0, 3, 4, 5, 1}));
    EXPECT_EQ(refs(3), (std::vector<std::int32_t>{1, 6, 0, 100, 7}));
    EXPECT_EQ(refs(4), (std::vector<std::int32_t>{2, 8, 0, 55, 9}));
    EXPECT_EQ(refs(5), (std::vector<std::int32_t>{3, 6, 1, 100, 10}));  // world 3's name is string 6
    EXPECT_EQ(refs(7), (std::vector<std::int32_t>{11, 25, 25}));
    EXPECT_EQ(refs(9)[0], 12);
    EXPECT_EQ(refs(10)[0], 13);
    for (int arrayId = 11; arrayId <= 13; ++arrayId) {
        const Object& a = g.find(arrayId);
        EXPECT_EQ(a.length, 32);
        auto slots = g.valuesOf(a);
        ASSERT_EQ(slots.size(), 26u);
        // Levels are numbered array by array: 14 to 38, 39 to 63 and 64 to 88. Their names follow
        // as 89 to 163, so level k has name k + 75.
        EXPECT_EQ(slots[0].number, 14 + 25 * (arrayId - 11));
        EXPECT_EQ(slots[25].kind, Value::Kind::Null);
        EXPECT_EQ(slots[25].number, 7);
    }
    EXPECT_EQ(g.find(89).text, "A1");
    EXPECT_EQ(g.find(163).text, "C25");
    EXPECT_EQ(refs(88)[2], 163);
}

// One empty slot takes a single null record, up to 255 a run with a one-byte count, and more a run
// with a four-byte count. The array length is the list's capacity, which doubles: 513 players need
// 1024 slots.
TEST(SaveFileWriter, EmptySlotsUseTheShortestNullRecord) {
    auto rosterOf = [](int n) {
        Players p;
        p.Playes.assign(std::size_t(n), Player());
        return qf::write(p);
    };
    auto arraySlots = [](const std::vector<std::uint8_t>& file) {
        qf::Graph g = qf::parse(file);
        return std::pair(g.find(4).length, g.valuesOf(g.find(4)).back());
    };
    auto [full, lastFull] = arraySlots(rosterOf(8));
    EXPECT_EQ(full, 8);
    EXPECT_EQ(lastFull.kind, Value::Kind::Reference);  // no null record at all

    // Seven players take ids 5 to 11, so 0B is the last reference, and the eighth slot is the only
    // empty one.
    std::vector<std::uint8_t> seven = rosterOf(7);
    EXPECT_TRUE(contains(seven, hex("09 0B000000 0A")));  // one ObjectNull after the last reference

    std::vector<std::uint8_t> many = rosterOf(513);
    EXPECT_EQ(arraySlots(many).first, 1024);
    EXPECT_TRUE(contains(many, hex("0E FF010000")));  // 511 empty slots

    EXPECT_EQ(arraySlots(rosterOf(0)).first, 0);
}

}  // namespace

}  // namespace qf
