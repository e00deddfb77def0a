/*
 * Resolves a relative content path by trying an override folder, then the executable's folder and
 * its ancestors below the root, then a folder fixed at build time.
 */
#include "content/content_path.h"

#include <cstdlib>
#include <filesystem>

namespace kelpa {

std::string ContentPath(const std::string& relative) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (const char* dir = std::getenv("KELPA_CONTENT_DIR"); dir && *dir) {
    const fs::path p = fs::path(dir) / relative;
    if (fs::exists(p, ec)) return p.string();
  }
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (fs::path d = exe.parent_path(); !d.empty() && d != d.root_path(); d = d.parent_path()) {
      const fs::path p = d / relative;
      if (fs::exists(p, ec)) return p.string();
    }
  }
  // Returned without an existence check, so a missing file surfaces at the caller.
  return (fs::path(KELPA_SOURCE_DIR) / relative).string();
}

}  // namespace kelpa
