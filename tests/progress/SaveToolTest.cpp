/*
 * Runs the quillfen-save program through the shell and checks its exit status, output and messages
 * for dump, salvage, restore, write and defaults. Every test works in a temporary folder of its
 * own, which also holds the three redirected streams of the latest run. Expected bytes come from
 * qf::write, and expected JSON from literals or from a second run of the tool, so the output of
 * one subcommand often serves as the input or the yardstick of another. The program must already
 * be built in QUILLFEN_BINARY_DIR.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "JsonRecords.h"
#include "NrbfBytes.h"
#include "progress/SaveFileWriter.h"

namespace qf {

namespace fs = std::filesystem;

namespace {

struct ToolRun {
    // The exit code, or -1 when the command did not end by a normal exit.
    int status;
    std::string out;
    std::string err;
};

class SaveToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X in place, so the pattern must be a writable string;
        // afterwards it holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "quillfen-savetool-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // The arguments go to the shell unquoted and are split at spaces, so paths given here must
    // hold no spaces or shell characters. Each run overwrites in, out and err in the test's
    // folder: a test must not use these names for its own files.
    ToolRun run(const std::string& args, const std::string& input = "") {
        // The temporary stream closes at the end of the statement, so the input is on disk before
        // the command starts. Without input the tool meets an empty file instead of waiting on the
        // terminal.
        std::ofstream(dir / "in") << input;
        std::string command = std::string(QUILLFEN_BINARY_DIR) + "/quillfen-save " + args + " < " +
                              (dir / "in").string() + " > " + (dir / "out").string() + " 2> " +
                              (dir / "err").string();
        int status = std::system(command.c_str());
        auto slurp = [&](const char* name) {
            std::stringstream s;
            // Copying an empty file sets the fail bit of the string stream, but str() still
            // returns the empty string that the tests expect.
            s << std::ifstream(dir / name).rdbuf();
            return s.str();
        };
        // WEXITSTATUS means something only after WIFEXITED. The texts are copied out here, so an
        // earlier ToolRun stays valid after the next run.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp("out"), slurp("err")};
    }

    fs::path dir;
};

TEST_F(SaveToolTest, DumpShowsThePeersVariedFiles) {
    ToolRun r = run("dump " + fixture("nrbf/net-varied/Partida.Quillfen"));
    ASSERT_EQ(r.status, 0) << r.err;
    Json j = Json::parse(r.out);
    EXPECT_EQ(j["$type"], "Partida");
    EXPECT_EQ(j["player"], 4);
    EXPECT_EQ(j["mundo1"]["Nombre"], "Mundo ñandú ☃");
    EXPECT_EQ(j["mundo3"]["Nombre"], "Word Space");
    EXPECT_EQ(j["mundo2"]["desbloqueado"], true);
    EXPECT_EQ(j["mundo1"]["Niveles"][1]["estrellas"], 2);
    // The last of the 25 levels, compared as a whole object: a missing or an extra field fails it
    // as well as a wrong value.
    EXPECT_EQ(j["mundo3"]["Niveles"][24], Json::parse(R"({"$type": "Niveles", "idNivel": 25, "idMundo": 3,
        "nombreEscena": "C25", "desbloqueado": true, "estrellas": 1})"));

    r = run("dump " + fixture("nrbf/net-varied/Players.Quillfen"));
    EXPECT_EQ(Json::parse(r.out)["Playes"][2], Json::parse(R"({"$type": "Player", "id": 3,
        "cantidadEstrella": 80, "desbloqueado": true})"));
    r = run("dump " + fixture("nrbf/net-varied/ConfigGeneral.Quillfen"));
    EXPECT_EQ(Json::parse(r.out), Json::parse(R"({"$type": "ConfigGeneral", "musica": true, "sonido": false,
        "vecesGanados": 5, "calificoJuego": true})"));
}

TEST_F(SaveToolTest, DumpOfABrokenFileSaysWhyOnOneLine) {
    std::vector<std::uint8_t> cut = readBytes(fixture("nrbf/net-defaults/Partida.Quillfen"));
    // The reader runs out of bytes exactly at the cut, which is why the message below names byte
    // 812.
    cut.resize(812);
    std::ofstream(dir / "cut", std::ios::binary).write(reinterpret_cast<const char*>(cut.data()), 812);
    ToolRun r = run("dump " + (dir / "cut").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // rfind with position 0 can match only at the start, so a result of 0 means that the text
    // begins with this prefix.
    EXPECT_EQ(r.err.rfind("quillfen-save: " + (dir / "cut").string() + ": truncated at byte 812", 0), 0u) << r.err;
    // The first newline is also the last character, so there is exactly one line. Empty text would
    // pass too, since npos equals size() - 1 there, but the prefix check before it rules that out.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1);

    r = run("dump " + (dir / "missing").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no such file"), std::string::npos);
}

TEST_F(SaveToolTest, SalvagePrintsWhatStillReads) {
    std::vector<std::uint8_t> varied = readBytes(fixture("nrbf/net-varied/Partida.Quillfen"));
    const std::string file = (dir / "Partida.Quillfen.bad").string();
    // Writes the first size bytes of the varied file, replacing what the previous step left.
    auto put = [&](std::size_t size) {
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(varied.data()),
                                                                      std::streamsize(size));
    };
    put(varied.size() - 1);  // the end record lost: everything else is there
    ToolRun r = run("salvage " + file);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, run("dump " + fixture("nrbf/net-varied/Partida.Quillfen")).out);
    EXPECT_EQ(r.err, "quillfen-save: " + file + ": kept 3 of 3 worlds and 75 of 75 levels (stopped: truncated at byte " +
                         std::to_string(varied.size() - 1) + ")\n");
    // The same file is still an error for dump: only salvage accepts a partial read.
    EXPECT_EQ(run("dump " + file).err.rfind("quillfen-save: " + file + ": truncated at byte", 0), 0u);

    put(2000);  // the worlds and the first levels
    r = run("salvage " + file);
    ASSERT_EQ(r.status, 0) << r.err;
    Json j = Json::parse(r.out);
    EXPECT_EQ(j["player"], 4);
    EXPECT_EQ(j["mundo1"]["Niveles"][1]["estrellas"], 2);
    // The whole file has 1 star here, as the dump test shows, so 0 can't have been read from the
    // file.
    EXPECT_EQ(j["mundo3"]["Niveles"][24]["estrellas"], 0);  // not reached: the default
    EXPECT_NE(r.err.find(": kept 3 of 3 worlds and "), std::string::npos) << r.err;
    // What salvage prints, write makes into a whole file.
    ASSERT_EQ(run("write " + (dir / "whole").string(), r.out).status, 0);
    EXPECT_EQ(run("dump " + (dir / "whole").string()).out, r.out);

    put(0);
    r = run("salvage " + file);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "quillfen-save: " + file + ": nothing reads (truncated at byte 0)\n");
}

TEST_F(SaveToolTest, RestorePutsACopyBackAsTheLiveFile) {
    // A folder apart from the one where run() puts its stream files.
    const fs::path data = dir / "data";
    fs::create_directory(data);
    auto put = [](const fs::path& file, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()),
                                                                      std::streamsize(bytes.size()));
    };
    Partida older;
    older.mundo1.Niveles[0].estrellas = 3;
    Partida newer = older;
    newer.mundo1.Niveles[1] = {2, 1, "A2", true, 2};
    put(data / "Partida.Quillfen", qf::write(newer));
    put(data / "Partida.Quillfen.bak", qf::write(older));

    // The backup back: the file it replaces, which reads, becomes the backup.
    ToolRun r = run("restore " + (data / "Partida.Quillfen.bak").string() + " " + data.string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "restored " + (data / "Partida.Quillfen.bak").string() + " as " + data.string() +
                         "/Partida.Quillfen\n");
    EXPECT_EQ(readBytes((data / "Partida.Quillfen").string()), qf::write(older));
    // The source of this restore is also the file that becomes the backup, so the two swap
    // contents. That works only if the source is read before the backup is replaced.
    EXPECT_EQ(readBytes((data / "Partida.Quillfen.bak").string()), qf::write(newer));

    // A damaged copy: what still reads in it; the damaged live file it replaces is kept aside.
    std::vector<std::uint8_t> cut = qf::write(newer);
    // Only the end record goes, so all 75 levels still read and the restored file equals the whole
    // one.
    cut.pop_back();
    put(dir / "copy.bad", cut);
    put(data / "Partida.Quillfen", {0, 1, 2});
    r = run("restore " + (dir / "copy.bad").string() + " " + data.string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readBytes((data / "Partida.Quillfen").string()), qf::write(newer));
    EXPECT_EQ(readBytes((data / "Partida.Quillfen.bad").string()), (std::vector<std::uint8_t>{0, 1, 2}));
    EXPECT_NE(r.err.find("copy.bad is damaged; restoring what still reads in it (3 of 3 worlds and 75 of 75 levels)"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("Partida.Quillfen could not be read (truncated at byte 3); kept as Partida.Quillfen.bad"),
              std::string::npos)
        << r.err;

    // Each record goes to its own file.
    r = run("restore " + fixture("nrbf/net-varied/Players.Quillfen") + " " + data.string());
    ASSERT_EQ(r.status, 0) << r.err;
    // Compared as dumps, because the tool writes the record anew and its bytes need not match
    // those of the peer's file.
    EXPECT_EQ(run("dump " + (data / "Players.Quillfen").string()).out,
              run("dump " + fixture("nrbf/net-varied/Players.Quillfen")).out);

    put(dir / "nothing", {});
    r = run("restore " + (dir / "nothing").string() + " " + data.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "quillfen-save: " + (dir / "nothing").string() + ": nothing reads (truncated at byte 0)\n");
    // The source is the one restored successfully above, so only the missing folder can cause this
    // failure.
    r = run("restore " + fixture("nrbf/net-varied/Players.Quillfen") + " " + (dir / "none").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "quillfen-save: " + (dir / "none").string() + ": not a folder\n");
}

TEST_F(SaveToolTest, DumpThenWriteGivesTheSameFile) {
    for (const char* name : {"Partida", "Players", "ConfigGeneral"}) {
        std::string source = fixture(std::string("nrbf/net-varied/") + name + ".Quillfen");
        ToolRun dumped = run("dump " + source);
        std::string copy = (dir / name).string();
        ToolRun written = run("write " + copy, dumped.out);
        ASSERT_EQ(written.status, 0) << written.err;
        EXPECT_EQ(run("dump " + copy).out, dumped.out) << name;
    }
    // Our own files come back byte for byte.
    run("write " + (dir / "p").string(), recordToJson(Partida()).dump());
    EXPECT_EQ(readBytes((dir / "p").string()), qf::write(Partida()));
}

TEST_F(SaveToolTest, DefaultsWritesTheThreeFiles) {
    // Nothing has created this folder yet, so the command has to make it.
    ASSERT_EQ(run("defaults " + (dir / "data").string()).status, 0);
    EXPECT_EQ(readBytes((dir / "data/Partida.Quillfen").string()), qf::write(Partida()));
    EXPECT_EQ(readBytes((dir / "data/Players.Quillfen").string()), qf::write(Players()));
    EXPECT_EQ(readBytes((dir / "data/ConfigGeneral.Quillfen").string()), qf::write(ConfigGeneral()));
}

TEST_F(SaveToolTest, WriteRefusesJsonThatDoesNotFit) {
    // A valid record as the base: most cases change one thing in it, so the message can only come
    // from that change.
    Json config = recordToJson(ConfigGeneral());
    auto with = [&](const char* key, Json value) {
        Json j = config;
        j[key] = std::move(value);
        return j.dump();
    };
    Json partida = recordToJson(Partida());
    partida["mundo2"]["Niveles"][3]["$type"] = "Player";
    Json erased = config;
    erased.erase("sonido");
    // Each message is the start of the expected error and names the path to the bad field.
    // 2147483648 is one more than the largest int32, 2147483647, so it is refused although it is
    // whole. The last case shows that the type of a nested record is checked too, down to a single
    // level.
    std::pair<std::string, std::string> cases[] = {
        {"{not json", "standard input is not valid JSON"},
        {"[]", "the root must be an object with \"$type\""},
        {with("$type", "Mundo1"), "the root must be an object with \"$type\""},
        {with("musica", 1), "ConfigGeneral.musica: expected true or false, got 1"},
        {with("vecesGanados", 2147483648), "ConfigGeneral.vecesGanados: expected a whole number"},
        {with("vecesGanados", 1.5), "ConfigGeneral.vecesGanados: expected a whole number"},
        {with("vecesGanados", "5"), "ConfigGeneral.vecesGanados: expected a whole number"},
        {with("volumen", 3), "ConfigGeneral: ConfigGeneral has no field \"volumen\""},
        {erased.dump(), "ConfigGeneral: missing field \"sonido\""},
        {partida.dump(), "Partida.mundo2.Niveles[3]: expected \"$type\": \"Niveles\""},
    };
    std::string target = (dir / "target").string();
    for (const auto& [json, message] : cases) {
        ToolRun r = run("write " + target, json);
        EXPECT_EQ(r.status, 1) << json;
        EXPECT_EQ(r.err.rfind("quillfen-save: " + message, 0), 0u) << r.err;
        // The target is shared by all cases and must never appear: a refusal comes before any file
        // is created.
        EXPECT_FALSE(fs::exists(target));
    }
}

TEST_F(SaveToolTest, WrongArgumentsPrintUsage) {
    // In turn: no command, no file, an unknown command, one argument too many, no folder, no file.
    for (const char* args : {"", "dump", "show x", "dump a b", "restore a", "salvage"}) {
        ToolRun r = run(args);
        // Status 2 sets wrong usage apart from status 1, which the other tests see for input that
        // can't be used.
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.err.rfind("usage: quillfen-save", 0), 0u) << args;
    }
}

}  // namespace

}  // namespace qf
