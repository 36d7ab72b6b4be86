/*
 * Checks the save file reader from three sides: files it must accept, files it must refuse with a
 * given reason, and damaged files from which it must salvage the intact part. Accepted input comes
 * from the peer's fixtures, from our own writer, and from graphs built by hand with NrbfBytes.
 * Refusals are tested both for the start of the error text and for leaving the caller's record as
 * it was. The varied records below serve as expected values, as input to the writer and as targets
 * that must survive a failed read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "DamagedFiles.h"
#include "NrbfBytes.h"
#include "progress/SaveFileReader.h"
#include "progress/SaveFileWriter.h"

namespace qf {

namespace {

using qf::BinaryType;

// Reads a fixture as an R. A failed read is reported here with the file name and the reader's
// reason, and a default record is returned so that the calling test can go on to its other files.
template <class R>
R readFixture(const std::string& name) {
    std::string error;
    std::optional<R> r = qf::read<R>(readBytes(fixture(name)), &error);
    EXPECT_TRUE(r) << name << ": " << error;
    return r.value_or(R());
}

// Must equal the net-varied Partida fixture member for member, so a value changed here needs the
// same change in that file. The accented name and the snowman take two and three bytes a character
// in UTF-8, so its length prefix counts more bytes than characters. Index 24 is the last level,
// C25.
Partida variedPartida() {
    Partida p;
    p.player = 4;
    p.mundo2.desbloqueado = true;
    p.mundo1.Nombre = "Mundo ñandú ☃";
    p.mundo1.Niveles[0].estrellas = 3;
    p.mundo1.Niveles[1].desbloqueado = true;
    p.mundo1.Niveles[1].estrellas = 2;
    p.mundo3.Niveles[24].desbloqueado = true;
    p.mundo3.Niveles[24].estrellas = 1;
    return p;
}

// The net-varied roster: the defaults, with the third character opened by its record.
Players variedPlayers() {
    Players p;
    p.Playes[2].desbloqueado = true;
    return p;
}

ConfigGeneral variedConfig() {
    ConfigGeneral c;
    c.sonido = false;
    c.vecesGanados = 5;
    c.calificoJuego = true;
    return c;
}

// The default fixtures must equal freshly constructed records, so a changed default in the code
// fails here even when the reader is right.
TEST(SaveFileReader, ReadsThePeersFiles) {
    EXPECT_EQ(readFixture<Partida>("nrbf/net-defaults/Partida.Quillfen"), Partida());
    EXPECT_EQ(readFixture<Players>("nrbf/net-defaults/Players.Quillfen"), Players());
    EXPECT_EQ(readFixture<ConfigGeneral>("nrbf/net-defaults/ConfigGeneral.Quillfen"), ConfigGeneral());
    // Here world 3's "Word Space" is a string record of its own, not a reference.
    EXPECT_EQ(readFixture<Partida>("nrbf/net-varied/Partida.Quillfen"), variedPartida());
    EXPECT_EQ(readFixture<Players>("nrbf/net-varied/Players.Quillfen"), variedPlayers());
    EXPECT_EQ(readFixture<ConfigGeneral>("nrbf/net-varied/ConfigGeneral.Quillfen"), variedConfig());
}

TEST(SaveFileReader, OurFilesReadBack) {
    Partida p = variedPartida();
    p.mundo3.Nombre = p.mundo1.Nombre;  // a shared string, written as a reference
    p.mundo2.Niveles.resize(32);        // a full array: no null record
    p.mundo3.Niveles.clear();           // an empty list: an array of no slots
    p.EstrellasTomadas = -7;
    // read returns an optional, and an empty one equals no record, so this line covers a failed
    // read as well as a wrong value.
    EXPECT_EQ(qf::read<Partida>(qf::write(p)), p);

    // Long texts take length prefixes of several bytes; hundreds of distinct strings and a long run
    // of empty slots take the writer's larger paths.
    p.mundo2.Nombre = std::string(300, 'n');
    // Growing from 25 to 600 levels adds default ones, which the next line gives distinct names.
    // The last is then renamed to 20000 characters, a length that needs a three-byte prefix, where
    // the 300 above needs two.
    p.mundo1.Niveles.resize(600);
    for (std::size_t i = 0; i < p.mundo1.Niveles.size(); ++i) p.mundo1.Niveles[i].nombreEscena = "A" + std::to_string(i);
    p.mundo1.Niveles[599].nombreEscena = std::string(20000, 'x');
    EXPECT_EQ(qf::read<Partida>(qf::write(p)), p);
    EXPECT_EQ(qf::read<Partida>(qf::write(Partida())), Partida());
    EXPECT_EQ(qf::read<Players>(qf::write(variedPlayers())), variedPlayers());
    EXPECT_EQ(qf::read<ConfigGeneral>(qf::write(variedConfig())), variedConfig());
    // readAny is not told which record to expect; it has to find that out from the root.
    EXPECT_EQ(qf::readAny(qf::write(variedPlayers())), qf::AnyRecord(variedPlayers()));
}

// Files the format allows although our writer never makes them.
TEST(SaveFileReader, AcceptsOtherWritersChoices) {
    Players two;
    two.Playes = {Player(7, 9, true), Player(7, 9, true)};
    struct Case {
        const char* what;
        NrbfBytes file;
        Players expected;
    };
    // The slots have to add up. In the second case two references and a run of 8 fill the 10 slots
    // of array 99; in the third, two references, one null and a run of 2 fill the 5 slots of array
    // 4. The second case also declares its member as "Some.List" and is still accepted, because
    // the list's own record carries the class name that counts.
    Case cases[] = {
        {"one slot named twice reads as two copies",
         NrbfBytes().rosterRoot().listRecord(3, 4, 2).array(4, 2).ref(5).ref(5).playerRecord(5, 7, 9, true).end(),
         two},
        {"objects before their references, odd ids, full records for every object",
         NrbfBytes()
             .header(-50)
             .library(2, "Another, Version=9")
             .playerRecord(77, 7, 9, true)
             .playerRecord(78, 7, 9, true)
             .array(99, 10)
             .ref(77)
             .ref(78)
             .nulls(8)
             .classRecord(-50, "Players", {{"Playes", BinaryType::SystemClass, {}, "Some.List"}})
             .ref(12)
             .listRecord(12, 99, 2)
             .end(),
         two},
        {"single empty slots and bytes after the end",
         NrbfBytes().rosterRoot().listRecord(3, 4, 2).array(4, 5).ref(5).ref(6).null().nulls256(2)
             .playerRecord(5, 7, 9, true).playerWithId(6, 5, 7, 9, true).end().raw("trailing junk"),
         two},
    };
    for (Case& c : cases) {
        std::string error;
        std::optional<Players> r = qf::read<Players>(c.file.bytes, &error);
        EXPECT_TRUE(r) << c.what << ": " << error;
        EXPECT_EQ(r.value_or(Players()), c.expected) << c.what;
    }
}

// Tries every proper prefix, from no bytes to one short of the whole. The reason must name the cut
// itself, so the reader has to report where the data ended and not where the unfinished record
// began.
TEST(SaveFileReader, EveryTruncationFails) {
    for (const char* name : {"nrbf/net-varied/Partida.Quillfen", "nrbf/net-varied/Players.Quillfen"}) {
        std::vector<std::uint8_t> whole = readBytes(fixture(name));
        for (std::size_t n = 0; n < whole.size(); ++n) {
            std::span<const std::uint8_t> part(whole.data(), n);
            std::string error;
            EXPECT_FALSE(qf::readAny(part, &error)) << name << " cut at " << n;
            EXPECT_EQ(error.rfind("truncated at byte " + std::to_string(n), 0), 0u) << error;
        }
    }
}

struct Broken {
    const char* what;
    NrbfBytes file;
    const char* error;  // the start of the reason given
};

// The root record without its member value: the next record appended becomes the value of Playes.
// rosterRoot differs in having already written a reference to the list there. The type parameter
// lets a case declare the member wrongly.
NrbfBytes rosterHead(BinaryType listType = BinaryType::SystemClass) {
    NrbfBytes b;
    b.header().library().classRecord(1, "Players", {{"Playes", listType, {}, "List`1[[Player]]"}});
    return b;
}
NrbfBytes roster() { return NrbfBytes().rosterRoot(); }
// Stops where array 4 has announced one slot, so the next record appended fills that slot. Cases
// hang a wrong object there by passing its id to ref or by writing a record in place.
NrbfBytes listOfOne() { return roster().listRecord(3, 4, 1).array(4, 1); }
// The caller appends one value for each member it declares, a byte for a Boolean and four for an
// Int32.
NrbfBytes configHead(std::initializer_list<MemberSpec> members) {
    NrbfBytes b;
    b.header().library().classRecord(1, "ConfigGeneral", members);
    return b;
}
// A library record whose name has the given length prefix and bytes.
NrbfBytes library(std::initializer_list<std::uint8_t> prefix, std::string_view text = "abc") {
    NrbfBytes b;
    // After the 17-byte header come the type byte and a four-byte id, so the prefix under test
    // sits at byte 22. With prefix 7F the text and the end record leave 4 bytes for a string of
    // 127, and the file ends at byte 27.
    b.header().record(qf::RecordType::BinaryLibrary).i32(2);
    for (auto p : prefix) b.u8(p);
    return b.raw(text).end();
}

TEST(SaveFileReader, BrokenFilesFail) {
    // Expected offsets are counted by hand, so lengthening a name or adding a record ahead of the
    // damage moves them. In the array length case the list record ends at byte 220; type, id,
    // array kind and rank take ten more, which puts the length at 230. The prefixes beginning with
    // 83 encode the true length 3 padded with zero groups, so their form is at fault and not their
    // value: in a fifth byte, 10 would stand for bit 32. Cases without end() break before the end
    // record matters.
    Broken cases[] = {
        {"empty file", NrbfBytes(), "truncated at byte 0"},
        {"no header", NrbfBytes().library().end(), "no stream header"},
        {"major version 2", NrbfBytes().header(1, 2).library().end(), "major version 2 at byte 9"},
        {"major version 0", NrbfBytes().header(1, 0).library().end(), "major version 0 at byte 9"},
        {"second header", NrbfBytes().header().header(), "record type 0x00 out of place at byte 17"},
        {"unknown record type", NrbfBytes().header().u8(0x15), "unknown record type 0x15 at byte 17"},
        {"record type these files never use", NrbfBytes().header().u8(0x10).end(), "unknown record type 0x10"},
        {"reference at top level", NrbfBytes().header().ref(1).end(), "record type 0x09 out of place"},
        {"root names no record", NrbfBytes().header(5).library().end(), "reference to missing object 5"},
        {"reference to a missing object", listOfOne().ref(57).end(), "reference to missing object 57"},
        {"ClassWithId without class record", listOfOne().ref(5).string(9, "x").classWithId(5, 9).end(),
         "class id 9 at byte"},
        {"class record naming no library", NrbfBytes().header().classRecord(1, "Players", {}, 8).end(),
         "library id 8 names no library"},
        {"library id naming a string", NrbfBytes().header().string(8, "s").classRecord(1, "C", {}, 8).end(),
         "library id 8 names no library"},
        {"root of no saved class", NrbfBytes().header().library().classRecord(1, "Mundo1", {}).end(),
         "root object 1 is not a saved record"},
        {"member object of the wrong class (a cycle)", listOfOne().ref(1).end(),
         "slot of array 4: object 1 is a 'Players', not a Player"},
        {"list member naming an array", roster().array(3, 0).end(),
         "member 'Playes' of Players refers to object 3, which is not a list of Player"},
        {"list of another class", roster().listRecord(3, 4, 0, "Xystem.Collections.Generic.Dict").array(4, 0).end(),
         "member 'Playes' of Players refers to object 3, which is not a list of Player"},
        {"list of another element class",
         roster().listRecord(3, 4, 0, "System.Collections.Generic.List`1[[Niveles, Lib]]").array(4, 0).end(),
         "member 'Playes' of Players refers to object 3, which is not a list of Player"},
        {"list class without its library", roster().listRecord(3, 4, 0, "System.Collections.Generic.List`1[[Player]]")
             .array(4, 0).end(),
         "member 'Playes' of Players refers to object 3, which is not a list of Player"},
        {"_items naming a string", roster().listRecord(3, 4, 0).string(4, "x").end(),
         "_items of list 3 refers to object 4, which is not an array of Player"},
        {"_items naming an array of another class", roster().listRecord(3, 4, 0).array(4, 0, "Niveles").end(),
         "_items of list 3 refers to object 4, which is not an array of Player"},
        {"slot naming a string", listOfOne().string(5, "x").end(), "slot of array 4: object 5 is not a Player"},
        {"_size beyond the array", roster().listRecord(3, 4, 2).array(4, 1).ref(5).playerRecord(5, 1, 0, true).end(),
         "list 3 has _size 2 but its array 4 has 1 slots"},
        {"negative _size", roster().listRecord(3, 4, -1).array(4, 0).end(), "list 3 has _size -1"},
        {"empty slot inside _size",
         roster().listRecord(3, 4, 1).array(4, 2).null().ref(5).playerRecord(5, 1, 0, true).end(),
         "slot 0 of array 4 is empty"},
        {"null list", rosterHead().null().end(), "member 'Playes' of Players is null"},
        {"list declared as Class", rosterHead(BinaryType::Class).ref(3).listRecord(3, 4, 0).array(4, 0).end(),
         "member 'Playes' of Players is not a SystemClass"},
        {"Boolean member where an Int32 belongs",
         configHead({boolMember("musica"), boolMember("sonido"), boolMember("vecesGanados"),
                     boolMember("calificoJuego")})
             .u8(1).u8(1).u8(0).u8(0).end(),
         "member 'vecesGanados' of ConfigGeneral is not an Int32"},
        {"member missing", configHead({boolMember("musica"), boolMember("sonido"), int32Member("vecesGanados"),
                                       boolMember("otro")})
                               .u8(1).u8(1).i32(0).u8(0).end(),
         "ConfigGeneral object 1 has no member 'calificoJuego'"},
        {"member too many", configHead({boolMember("musica")}).u8(1).end(),
         "ConfigGeneral object 1 has 1 members, not 4"},
        {"Boolean byte 2", configHead({boolMember("musica")}).u8(2), "boolean byte 0x02 at byte"},
        {"string length beyond the file", library({0x7F}),
         "truncated at byte 27: string length 127 at byte 22 exceeds the 4 bytes left"},
        {"length prefix of six bytes", library({0x83, 0x80, 0x80, 0x80, 0x80, 0x00}),
         "length prefix longer than 5 bytes at byte 22"},
        {"fifth length byte above 0x0F", library({0x83, 0x80, 0x80, 0x80, 0x10}),
         "length prefix out of range at byte 22"},
        {"invalid UTF-8 (overlong)", library({0x02}, "\xC0\x80"), "invalid UTF-8 in the string at byte 22"},
        {"invalid UTF-8 (surrogate)", library({0x03}, "\xED\xA0\x80"), "invalid UTF-8 in the string at byte 22"},
        {"array length beyond the file", roster().listRecord(3, 4, 0).array(4, 1000).end(),
         "truncated at byte 247: array length 1000 at byte 230"},
        {"negative member count",
         NrbfBytes().header().record(qf::RecordType::ClassWithMembersAndTypes).i32(1).str("C").i32(-1),
         "member count -1 at byte"},
        {"array of two dimensions", NrbfBytes().header().record(qf::RecordType::BinaryArray).i32(4).u8(0).i32(2),
         "array rank 2"},
        {"id used twice", listOfOne().ref(5).playerRecord(5, 1, 0, true).string(5, "x").end(), "id 5 used twice"},
        {"class id used twice", listOfOne().ref(5).playerRecord(5, 1, 0, true).playerRecord(5, 1, 0, true).end(),
         "id 5 used twice"},
        {"id 0", NrbfBytes().header().string(0, "x").end(), "id 0 at byte 18"},
        {"null run as a member value", rosterHead().nulls256(2), "null run as a member value"},
        {"null run of 0 slots", roster().listRecord(3, 4, 0).array(4, 2).nulls256(0), "null run of 0 slots"},
        {"null run longer than the slots left", roster().listRecord(3, 4, 0).array(4, 2).null().nulls(2),
         "null run of 2 slots at byte"},
        {"class record as a member value", rosterHead().playerRecord(3, 1, 0, true), "record type 0x05 out of place"},
        {"array of primitives",
         NrbfBytes().header().record(qf::RecordType::BinaryArray).i32(4).u8(0).i32(1).i32(0).u8(0).u8(8).end(),
         "unsupported array of primitives"},
        {"primitive type other than Boolean and Int32",
         NrbfBytes().header().record(qf::RecordType::ClassWithMembersAndTypes).i32(1).str("C").i32(1).str("d")
             .u8(0).u8(6),
         "unsupported primitive type 0x06"},
    };
    for (Broken& c : cases) {
        std::string error;
        EXPECT_FALSE(qf::readAny(c.file.bytes, &error)) << c.what;
        // rfind from position 0 is a starts-with test, so the cases may leave out the end of a
        // message, such as an offset.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": got \"" << error << "\"";
        // The target starts from values that are not the defaults, so a reader that resets it, or
        // fills part of it before failing, is caught as well.
        Players target = variedPlayers();
        EXPECT_FALSE(qf::readInto(c.file.bytes, target)) << c.what;
        EXPECT_EQ(target, variedPlayers()) << c.what;
    }
}

// The file is well formed and only its root is of another record, so this refusal comes from the
// type asked for and not from damage.
TEST(SaveFileReader, WrongRootLeavesTheRecord) {
    std::vector<std::uint8_t> rosterFile = qf::write(Players());
    Partida target = variedPartida();
    std::string error;
    EXPECT_FALSE(qf::readInto(rosterFile, target, &error));
    EXPECT_EQ(target, variedPartida());
    EXPECT_EQ(error, "root: object 1 is a 'Players', not a Partida");
}

// The levels of p equal to `of`'s, in world order, up to the first that is not.
int levelsKept(const Partida& p, const Partida& of) {
    // Counts across the three worlds without restarting, so 28 means all of world 1 and the first
    // three levels of world 2. The loop runs over p's lists and indexes those of `of`, which must
    // be at least as long.
    int n = 0;
    for (auto [a, b] : {std::pair{&p.mundo1.Niveles, &of.mundo1.Niveles}, {&p.mundo2.Niveles, &of.mundo2.Niveles},
                        {&p.mundo3.Niveles, &of.mundo3.Niveles}})
        for (std::size_t i = 0; i < a->size(); ++i, ++n)
            if ((*a)[i] != (*b)[i]) return n;
    return n;
}

TEST(SaveFileReader, SalvageKeepsTheRecordsBeforeTheDamage) {
    // Each level of this record differs from its default: even A1, open by default, has a star
    // here. Without that, a level the salvage had lost could pass for one it had kept.
    const Partida good = farAlong();
    const std::vector<std::uint8_t> whole = qf::write(good);
    // Works on a copy, so the cases do not see each other's damage.
    auto damaged = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> b = whole;
        b[at] = value;
        return b;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int levels;           // kept, in file order
        const char* stopped;  // the start of the reason
        const char* kept;
    };
    // Levels are kept in file order. The cut after B3 adds 5 bytes to its name, one for the open
    // flag and four for the stars, so B3 is complete and 25 + 3 = 28 levels remain. B15's flag
    // turns from 1 to 3, which is no Boolean, so the 25 + 14 = 39 levels before it remain. Byte 9
    // is the major version: read refuses another one, while salvage is expected to carry on.
    const Case cases[] = {
        {"end record missing", {whole.begin(), whole.end() - 1}, 75, "truncated at byte", "3 of 3 worlds and 75 of 75 levels"},
        {"truncated after level B3", {whole.begin(), whole.begin() + std::ptrdiff_t(after(whole, "B3") + 5)}, 28,
         "truncated at byte", "3 of 3 worlds and 28 of 75 levels"},
        {"bit flipped in level B15's open flag", damaged(after(whole, "B15"), 0x03), 39, "boolean byte 0x03",
         "3 of 3 worlds and 39 of 75 levels"},
        {"major version bent", damaged(9, 0x03), 75, "", "3 of 3 worlds and 75 of 75 levels"},
        {"whole", whole, 75, "", "3 of 3 worlds and 75 of 75 levels"},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<Salvaged<Partida>> s = qf::salvage<Partida>(c.bytes, &error);
        ASSERT_TRUE(s) << c.what << ": " << error;
        EXPECT_EQ(levelsKept(s->record, good), c.levels) << c.what;
        // Past the damage every level is the default one: nothing is made up.
        Partida rest = s->record;
        EXPECT_EQ(levelsKept(rest, Partida()), 0) << c.what;
        EXPECT_EQ(s->record.player, 4) << c.what;
        EXPECT_EQ(s->stoppedBecause.rfind(c.stopped, 0), 0u) << c.what << ": " << s->stoppedBecause;
        EXPECT_EQ(s->kept, c.kept) << c.what;
        if (c.levels < 75) {
            // C25 comes last in the file, so whenever levels are lost it lies past the damage and
            // must hold its default: closed, without stars.
            EXPECT_EQ(s->record.mundo3.Niveles[24], Partida().mundo3.Niveles[24]) << c.what;
            EXPECT_FALSE(qf::read<Partida>(c.bytes)) << c.what;  // the whole read refuses it
        }
    }

    // Nothing to keep without a header or a root.
    for (std::size_t cut : {std::size_t(0), std::size_t(10), after(whole, "Partida") + 3}) {
        std::string error;
        EXPECT_FALSE(qf::salvage<Partida>(std::span(whole.data(), cut), &error)) << cut;
        // Either reason will do: the reader may report the cut, or that the root, object 1, was
        // never completed.
        EXPECT_EQ(error.rfind("truncated at byte " + std::to_string(cut), 0) == 0 ||
                      error.rfind("reference to missing object 1", 0) == 0,
                  true)
            << cut << ": " << error;
    }
    // A root of another record is not salvaged as this one.
    EXPECT_FALSE(qf::salvage<Partida>(qf::write(Players())));
    const std::vector<std::uint8_t> rosterFile = qf::write(Players());
    // The five bytes dropped hold the end record and the tail of the sixth character, so five
    // characters are left whole. salvageAny has to recognise the roster by its root, as no type is
    // given.
    std::optional<Salvaged<AnyRecord>> roster = qf::salvageAny(std::span(rosterFile).first(rosterFile.size() - 5));
    ASSERT_TRUE(roster);
    EXPECT_EQ(roster->kept, "5 of 6 characters");
}

// The file stays under 15,000 bytes: 2000 references of 5 bytes, one name of 4000 and a few short
// records. Copied out, a single world would hold 2000 × 4000 = 8,000,000 bytes of names, far above
// 16 times the file. The reader has to stop on that ratio, since each record taken alone is well
// formed.
TEST(SaveFileReader, SharedObjectsCannotBlowUpMemory) {
    // One long scene name behind every slot of a large array: each copy would cost the whole name.
    NrbfBytes b;
    b.header().library().classRecord(1, "Partida",
                                     {int32Member("EstrellasTomadas"), {"mundo1", BinaryType::Class, {}, "Mundo1"},
                                      {"mundo2", BinaryType::Class, {}, "Mundo2"},
                                      {"mundo3", BinaryType::Class, {}, "Mundo3"}, int32Member("player")});
    // The values in member order: EstrellasTomadas, the three worlds, all naming object 3, and
    // player.
    b.i32(0).ref(3).ref(3).ref(3).i32(1);
    b.classRecord(3, "Mundo1",
                  {int32Member("idMundo"), {"Nombre", BinaryType::String}, boolMember("desbloqueado"),
                   int32Member("EstrellasRequeridad"), {"Niveles", BinaryType::SystemClass, {}, "L"}});
    // The world's own values. Its name is a string record written in place, and its level list is
    // object 5, which follows.
    b.i32(1).string(4, "w").u8(0).i32(0).ref(5);
    b.classRecord(5, "System.Collections.Generic.List`1[[Niveles, L]]", {{"_items", BinaryType::Class, {}, "Niveles[]"}, int32Member("_size"),
                           int32Member("_version")}, -1);
    // The list claims all 2000 slots as used, so none of them can be skipped as spare capacity.
    b.ref(6).i32(2000).i32(0).array(6, 2000, "Niveles");
    for (int i = 0; i < 2000; ++i) b.ref(7);
    b.classRecord(7, "Niveles", {int32Member("idNivel"), int32Member("idMundo"), {"nombreEscena", BinaryType::String},
                                 boolMember("desbloqueado"), int32Member("estrellas")});
    // The long name is written once, as string 8 inside level 7, which all the slots share.
    b.i32(1).i32(1).string(8, std::string(4000, 'x')).u8(0).i32(0).end();
    std::string error;
    EXPECT_FALSE(qf::read<Partida>(b.bytes, &error));
    EXPECT_EQ(error, "shared objects expand to more than 16 times the file's size");
}

}  // namespace

}  // namespace qf
