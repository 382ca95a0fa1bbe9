/*
 * Passes the sky gradient's colour and alpha keys to a visitor as separate lists.
 */
#include "engine/render/SkyBackdrop.h"

namespace hop {

void SkyBackdrop::Reflect(FieldVisitor& v) {
    v.VisitList("colorKeys", gradient.colorKeys);
    v.VisitList("alphaKeys", gradient.alphaKeys);
}

}  // namespace hop
