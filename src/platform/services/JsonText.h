// The JSON text of a file as every reader of the game takes it: a leading UTF-8 byte order mark,
// which some editors write, is accepted and is no part of the document. The scene loader and
// templates, the word tables, the pictures list, animations, sound recipes and input scripts all
// read through this, so a mark means the same to each of them.
#pragma once

#include <string_view>

namespace qf {

inline std::string_view jsonText(std::string_view fileText) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (fileText.starts_with(kByteOrderMark)) fileText.remove_prefix(kByteOrderMark.size());
    return fileText;
}

}  // namespace qf
