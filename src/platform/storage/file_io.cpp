#include "platform/storage/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/core/log.h"

namespace kelpa {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int err) {
  return std::strerror(err);
}

// Closes the descriptor when the scope ends, whatever path is taken out of it.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  // Closes now so a failing close (delayed write errors) is reported; returns errno or 0.
  int Close() {
    int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Creates path as a new file, never writing through a link planted there: a leftover from a crash (or
// a planted link) is removed, not followed.
int CreateExclusive(const std::string& path) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(path.c_str(), kFlags, 0644);
  if (fd < 0 && errno == EEXIST && ::unlink(path.c_str()) == 0) fd = ::open(path.c_str(), kFlags, 0644);
  return fd;
}

// Returns errno, or 0 when every byte is written and synced.
int WriteAndSync(const std::string& path, std::string_view bytes) {
  FileDescriptor fd(CreateExclusive(path));
  if (fd.Get() < 0) return errno;
  while (!bytes.empty()) {
    ssize_t n = ::write(fd.Get(), bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  if (::fsync(fd.Get()) != 0) return errno;
  return fd.Close();
}

// Makes the renames in dir durable. File systems that cannot sync a folder are not an error.
int SyncFolder(const std::string& dir) {
  FileDescriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() < 0) return errno;
  if (::fsync(fd.Get()) != 0 && errno != EINVAL && errno != ENOTSUP) return errno;
  return 0;
}

std::string FolderOf(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

std::optional<std::string> ReadWhole(const std::string& path, std::string* why = nullptr) {
  return ReadRegularFile(path, kMaxStoredFileBytes, why);
}

bool Accepts(const FileValidator& validator, const std::optional<std::string>& bytes) {
  return bytes.has_value() && (!validator || validator(*bytes));
}

// A damaged file is kept for the player or a bug report, never overwritten by the next save.
bool MoveAsideBecause(const std::string& path, const std::string& what) {
  std::string corrupt = path + ".corrupt";
  if (std::rename(path.c_str(), corrupt.c_str()) == 0) {
    Log::Warning(path + what + "; moved aside as " + corrupt);
    return true;
  }
  const int err = errno;
  Log::Warning(path + what + " and could not be moved aside as " + corrupt + ": " + ErrnoText(err));
  return false;
}

void MoveAside(const std::string& path, bool unreadable, const std::string& why = "") {
  MoveAsideBecause(path, !unreadable   ? " is damaged"
                         : why.empty() ? " could not be read"
                                       : " could not be read (" + why + ")");
}

}  // namespace

std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (error) *error = why;
    return std::nullopt;
  };
  // O_NONBLOCK: opening a FIFO must not wait for a writer; the type is checked right after.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.Get() < 0) return fail(ErrnoText(errno));
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) return fail(ErrnoText(errno));
  if (!S_ISREG(info.st_mode)) return fail("is not a regular file");
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
    return fail("is larger than " + std::to_string(maxBytes) + " bytes");
  }
  std::string bytes(static_cast<size_t>(info.st_size), '\0');
  size_t have = 0;
  // One byte past the limit is asked for, so a file growing while read is caught too.
  while (true) {
    if (have == bytes.size()) bytes.resize(std::min(maxBytes + 1, std::max<size_t>(have * 2, 4096)));
    ssize_t n = ::read(fd.Get(), bytes.data() + have, bytes.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(ErrnoText(errno));
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
    if (have > maxBytes) return fail("is larger than " + std::to_string(maxBytes) + " bytes");
  }
  bytes.resize(have);
  return bytes;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
  const std::string tmp = path + ".tmp";
  const std::string bak = path + ".bak";
  const std::string dir = FolderOf(path);
  auto fail = [&](const std::string& what, int err) {
    Log::Error("Could not save " + path + ": " + what + " (" + ErrnoText(err) + ")");
    std::remove(tmp.c_str());
    return false;
  };

  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return fail("cannot create the folder " + dir, ec.value());

  if (int err = WriteAndSync(tmp, bytes); err != 0) return fail("cannot write " + tmp, err);

  const bool hadPrevious = Exists(path);
  if (hadPrevious && std::rename(path.c_str(), bak.c_str()) != 0) {
    const int err = errno;
    return fail("cannot keep the previous file as " + bak, err);
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    int err = errno;
    if (hadPrevious) std::rename(bak.c_str(), path.c_str());
    return fail("cannot rename " + tmp, err);
  }
  if (int err = SyncFolder(dir); err != 0) {
    Log::Error("Could not save " + path + ": cannot sync the folder " + dir + " (" + ErrnoText(err) + ")");
    return false;
  }
  return true;
}

ReadResult ReadFileChecked(const std::string& path, const FileValidator& validator) {
  ReadResult result;
  const std::string bak = path + ".bak";
  const bool mainExists = Exists(path);
  if (mainExists) {
    std::string why;
    std::optional<std::string> bytes = ReadWhole(path, &why);
    if (Accepts(validator, bytes)) {
      result.status = ReadStatus::Ok;
      result.bytes = std::move(*bytes);
      return result;
    }
    MoveAside(path, !bytes.has_value(), why);
  }

  if (!Exists(bak)) {
    if (!mainExists) return result;  // Missing: nothing was ever saved
    result.status = ReadStatus::Corrupt;
    result.message = path + " is damaged and has no backup; it was kept as " + path + ".corrupt";
    return result;
  }

  std::optional<std::string> backup = ReadWhole(bak);
  if (!Accepts(validator, backup)) {
    result.status = ReadStatus::Corrupt;
    result.message = (mainExists ? path + " is damaged" : path + " is missing") + " and its backup " + bak +
                     " is damaged too";
    Log::Warning(result.message);
    return result;
  }

  result.status = ReadStatus::Ok;
  result.bytes = std::move(*backup);
  result.fromBackup = true;
  result.message = (mainExists ? path + " was damaged" : path + " was missing") +
                   "; restored the previous save from " + bak;
  Log::Warning(result.message);
  // Copied, not renamed, so the backup stays a backup until the next save. Only when the damaged file
  // really went aside: writing over it would turn it into the .bak and lose the good copy.
  if (!Exists(path)) WriteFileAtomic(path, result.bytes);
  return result;
}

ReadResult PeekFileChecked(const std::string& path, const FileValidator& validator) {
  ReadResult result;
  const std::string bak = path + ".bak";
  const bool mainExists = Exists(path);
  if (mainExists) {
    std::optional<std::string> bytes = ReadWhole(path);
    if (Accepts(validator, bytes)) {
      result.status = ReadStatus::Ok;
      result.bytes = std::move(*bytes);
      return result;
    }
  }
  if (!Exists(bak)) {
    if (!mainExists) return result;
    result.status = ReadStatus::Corrupt;
    result.message = path + " is damaged and has no backup";
    return result;
  }
  std::optional<std::string> backup = ReadWhole(bak);
  if (!Accepts(validator, backup)) {
    result.status = ReadStatus::Corrupt;
    result.message = (mainExists ? path + " is damaged" : path + " is missing") + " and its backup " + bak +
                     " is damaged too";
    return result;
  }
  result.status = ReadStatus::Ok;
  result.bytes = std::move(*backup);
  result.fromBackup = true;
  result.message =
      (mainExists ? path + " is damaged" : path + " is missing") + "; its backup " + bak + " is good";
  return result;
}

FileCopies ReadFileCopies(const std::string& path) {
  FileCopies copies;
  const std::string bak = path + ".bak";
  copies.currentExists = Exists(path);
  copies.backupExists = Exists(bak);
  if (copies.currentExists) copies.current = ReadWhole(path);
  if (copies.backupExists) copies.backup = ReadWhole(bak);
  return copies;
}

bool MoveFileAside(const std::string& path, const std::string& why) {
  if (!Exists(path)) return false;
  return MoveAsideBecause(path, " " + why);
}

bool RestoreFromBackup(const std::string& path, std::string_view backupBytes, const std::string& why) {
  if (Exists(path) && !MoveFileAside(path, why)) return false;
  // With no file in the way the write leaves path.bak alone: it stays the backup.
  if (!WriteFileAtomic(path, backupBytes)) return false;
  Log::Warning(path + ": restored the previous save from " + path + ".bak");
  return true;
}

}  // namespace kelpa
