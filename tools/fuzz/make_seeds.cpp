// Writes the files our writer makes, in the shapes worth mutating, as seeds for the fuzzer.

#include <fstream>
#include <string>

#include "ReaderProperties.h"

namespace {

void put(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                std::streamsize(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::string dir = argv[1];
    put(dir + "/partida-defaults", savefile::write(Partida()));
    put(dir + "/players-defaults", savefile::write(Players()));
    put(dir + "/config-defaults", savefile::write(ConfigGeneral()));
    put(dir + "/partida-varied", savefile::write(readerproperties::somePartida()));
    put(dir + "/players-varied", savefile::write(readerproperties::somePlayers()));
    put(dir + "/config-varied", savefile::write(readerproperties::someConfig()));
    Players full;  // an array without empty slots, and one with a long run of them
    full.Playes.resize(8);
    put(dir + "/players-full", savefile::write(full));
    full.Playes.resize(257);
    put(dir + "/players-long", savefile::write(full));
    return 0;
}
