#include "progress/StartingValues.h"

#include <vector>

namespace qf {

namespace {
// Made on first use: statics of other files record themselves while the program starts.
std::vector<std::function<void()>>& restores() {
    static std::vector<std::function<void()>> all;
    return all;
}
}  // namespace

void statics::record(std::function<void()> restore) { restores().push_back(std::move(restore)); }

void resetStatics() {
    for (const auto& restore : restores()) restore();
}

std::size_t listedStatics() { return restores().size(); }

}  // namespace qf
