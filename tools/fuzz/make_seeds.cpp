// Writes the files our writer makes, in the shapes worth mutating, as seeds for the fuzzer.

#include <fstream>
#include <string>

#include "ReaderProperties.h"

using namespace qf;

namespace {

void put(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                std::streamsize(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::string dir = argv[1];
    put(dir + "/partida-defaults", qf::write(Partida()));
    put(dir + "/players-defaults", qf::write(Players()));
    put(dir + "/config-defaults", qf::write(ConfigGeneral()));
    put(dir + "/partida-varied", qf::write(qf::somePartida()));
    put(dir + "/players-varied", qf::write(qf::somePlayers()));
    put(dir + "/config-varied", qf::write(qf::someConfig()));
    Players full;  // an array without empty slots, and one with a long run of them
    full.Playes.resize(8);
    put(dir + "/players-full", qf::write(full));
    full.Playes.resize(257);
    put(dir + "/players-long", qf::write(full));
    return 0;
}
