#pragma once
// Type names written into save files: what a .NET runtime needs to find the record classes and the
// lists that hold them. The reader accepts any library name; the list type must be this one.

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

// The runtime's generic list type, to which the element type is given in brackets.
inline constexpr std::string_view kListType = "System.Collections.Generic.List`1";

template <SavedRecord E>
std::string listClassName() {
    std::string name(kListType);
    name += "[[";
    name += RecordTable<E>::className;
    name += ", ";
    name += kLibraryName;
    name += "]]";
    return name;
}

// Whether name is a list class name of E with any library name: a peer may name its library
// differently, but a class of another type (a dictionary, a list of something else) would not
// deserialise into the field there, so it does not here either.
template <SavedRecord E>
bool isListClassName(std::string_view name) {
    std::string head(kListType);
    head += "[[";
    head += RecordTable<E>::className;
    head += ", ";
    if (!name.starts_with(head) || !name.ends_with("]]")) return false;
    std::string_view library = name.substr(head.size(), name.size() - head.size() - 2);
    return !library.empty() && library.find_first_of("[]") == std::string_view::npos;
}

template <SavedRecord E>
std::string arrayClassName() {
    return std::string(RecordTable<E>::className) + "[]";
}

}  // namespace qf
