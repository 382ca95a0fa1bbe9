#include "engine/camera/VirtualCamera.h"

namespace hop {

void VirtualCamera::Reflect(FieldVisitor& v) {
    v.Visit("priority", priority);
    v.Visit("follow", follow);
    v.Visit("lookAt", lookAt);
    v.Visit("followOffset", followOffset);
    v.Visit("fieldOfView", fieldOfView);
}

}  // namespace hop
