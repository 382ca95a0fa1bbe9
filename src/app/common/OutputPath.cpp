#include "app/common/OutputPath.h"

#include <filesystem>
#include <system_error>

namespace hop {

bool CanWriteAtEnd(const char* command, const char* flag, const std::string& path,
                   std::ostream& err) {
    std::error_code fault;
    if (path.empty() || !std::filesystem::is_directory(path, fault)) {
        return true;
    }
    err << command << ": " << flag << " " << path << ": is a folder, not a file to write\n";
    return false;
}

}  // namespace hop
