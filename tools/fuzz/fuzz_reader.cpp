// libFuzzer harness for the save-file reader; built and run by tools/fuzz/run-fuzz.

#include <cstdio>
#include <cstdlib>

#include "ReaderProperties.h"

using namespace qf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string broken = qf::check({data, size});
    if (!broken.empty()) {
        std::fprintf(stderr, "reader property broken: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
