#pragma once

#include <string_view>

namespace qf {

// True if text is well-formed UTF-8: no overlong forms, surrogates or values above U+10FFFF.
bool isValidUtf8(std::string_view text);

}  // namespace qf
