/*
 * Visits only the label's own settings; what Show and FloatAbove set stays out.
 */
#include "engine/ui/Text.h"

namespace hop {

void Text::Reflect(FieldVisitor& v) {
    v.Visit("text", text);
    v.Visit("fontSize", fontSize);
    v.Visit("color", color);
    v.Visit("x", x);
    v.Visit("y", y);
    v.Visit("anchor", anchor);
    v.Visit("backColor", backColor);
}

}  // namespace hop
