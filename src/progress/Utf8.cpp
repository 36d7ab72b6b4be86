/*
 * Decides whether bytes are well-formed UTF-8 by decoding each character and checking the code
 * point it gives, with a fast path over runs of ASCII.
 */
#include "progress/Utf8.h"

#include <cstdint>
#include <cstring>

namespace qf {

bool isValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // Save files are nearly all ASCII: skip it eight bytes at a time.
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            // A set top bit in one of the eight bytes marks a non-ASCII byte; the byte loop below
            // then finds it.
            if (word & 0x8080808080808080u) break;
            p += 8;
        }
        // A text of 16 ASCII bytes is used up by the fast path, and reading *p here would pass its
        // end.
        if (p == end) break;
        unsigned char c = *p++;
        if (c < 0x80) continue;
        int extra;
        std::uint32_t min;
        std::uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        // A character cut off by the end of the text is refused before its missing bytes are read.
        if (end - p < extra) return false;
        for (int i = 0; i < extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        p += extra;
        // The bytes C0 AF decode to 0x2F, below the two-byte minimum of 0x80, so they are refused
        // as overlong.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    }
    return true;
}

}  // namespace qf
