#include "engine/platform/BuildVersion.h"

#include "engine/platform/BuildStamp.h"

namespace hop {

std::string_view BuildRelease() {
    return HOPSTACK_VERSION;
}

std::string_view BuildCommit() {
    return HOPSTACK_COMMIT;
}

std::string_view BuildVersion() {
    return HOPSTACK_VERSION " (" HOPSTACK_COMMIT ")";
}

}  // namespace hop
