/*
 * Writes each event as one JSON line, event and frame first, then the fields in the order given;
 * without a stream it does nothing.
 */
#include "platform/services/Trace.h"

#include <ostream>

#include <nlohmann/json.hpp>

namespace qf {

void Trace::emit(std::string_view event, std::initializer_list<Field> fields) {
    if (!out_) return;
    nlohmann::ordered_json line;
    line["event"] = std::string(event);
    line["frame"] = frame_;
    for (const auto& [key, value] : fields)
        std::visit([&line, name = std::string(key)](const auto& v) { line[name] = v; }, value);
    *out_ << line.dump() << '\n';
    // Flushed per line, so events survive a crash.
    out_->flush();
}

}  // namespace qf
