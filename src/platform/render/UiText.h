// A line (or a few lines) of text on the UI canvas: menu words, star counts, level numbers. Drawn
// with DejaVu Sans. The text box is `size` (canvas units) centred on the object; the text is
// centred vertically in it and aligned horizontally by `alignment`; a box width above 0 wraps long
// text. With size (0, 0) the text's anchor point (left end, centre, right end) is the object's
// position. Works headless: only drawing needs SDL.
#pragma once

#include <string>

#include "platform/render/Visual.h"

namespace qf {

enum class TextAlignment { Left, Center, Right };

class UiText : public Visual {
public:
    static constexpr const char* kTypeName = "UiText";
    static const FieldList& fieldList();

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    float fontSize = 32;  // canvas units (pixels on a 720-high screen)
    TextAlignment alignment = TextAlignment::Center;
    Vec2 size{0, 0};

private:
    std::string text_;
};

}  // namespace qf
