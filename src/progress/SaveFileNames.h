#pragma once
// Type names written into save files: what a .NET runtime needs to find the record classes and the
// lists that hold them. The reader accepts any such names; only the writer uses these.

#include <string>
#include <string_view>

#include "progress/RecordFields.h"

namespace qf {

inline constexpr std::string_view kLibraryName =
    "Quillfen, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The members of a runtime list: element array, count, change count.
inline constexpr const char* kListItems = "_items";
inline constexpr const char* kListSize = "_size";
inline constexpr const char* kListVersion = "_version";

template <SavedRecord E>
std::string listClassName() {
    std::string name = "System.Collections.Generic.List`1[[";
    name += RecordTable<E>::className;
    name += ", ";
    name += kLibraryName;
    name += "]]";
    return name;
}

template <SavedRecord E>
std::string arrayClassName() {
    return std::string(RecordTable<E>::className) + "[]";
}

}  // namespace qf
