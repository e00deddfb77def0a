#pragma once
// Crash-safe file writes and damage-aware reads for save files and prefs.
//
// A write goes to NAME.tmp, is flushed and fsynced, the previous NAME becomes NAME.bak, NAME.tmp is
// renamed over NAME and the folder is fsynced. So a crash leaves either the old or the new NAME, or, in
// the instant between the two renames, no NAME but a good NAME.bak. NAME.tmp is never read back: it may
// be half written.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kelpa {

// The largest save or prefs file the game reads: a few kilobytes are written, so anything near this is
// not one of ours and reading it whole would only cost memory.
inline constexpr size_t kMaxStoredFileBytes = size_t{4} << 20;

// Reads a regular file (through symbolic links) of at most maxBytes, whole. A FIFO, device or folder
// is refused without blocking. nullopt with *error saying why ("is not a regular file", ...).
std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes,
                                           std::string* error = nullptr);

// Writes bytes to path atomically, keeping the previous file as path.bak. Creates the folder when
// missing. On failure logs an error naming the file, leaves the previous file in place and returns false.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);

enum class ReadStatus {
  Ok,       // bytes hold a good copy (possibly from the backup)
  Missing,  // neither the file nor a backup exists: a first run
  Corrupt,  // there was data but no good copy of it; see message
};

struct ReadResult {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;        // the good contents when Ok
  bool fromBackup = false;  // Ok, but the file was damaged or missing and path.bak was used
  std::string message;      // what went wrong, naming the file; empty when the file itself was good
};

// Accepts the whole contents of a file, or rejects it as damaged.
using FileValidator = std::function<bool(const std::string& bytes)>;

// Reads path (a regular file of at most kMaxStoredFileBytes). A file that cannot be read or that the
// validator rejects is moved aside as path.corrupt (replacing an older one) with a warning, never silently
// overwritten; then path.bak is tried and, when good, its bytes are returned and it is restored as path. An
// empty validator accepts anything.
ReadResult ReadFileChecked(const std::string& path, const FileValidator& validator);

// What ReadFileChecked would find (status, bytes, fromBackup, message), leaving every file as it is
// and logging nothing: for showing what a save holds without touching it.
ReadResult PeekFileChecked(const std::string& path, const FileValidator& validator);

// Both copies of a saved file as they stand, for a reader that must choose between them itself (a
// save made of several files, whose copies must come from one save): nothing is moved or logged.
struct FileCopies {
  bool currentExists = false;
  bool backupExists = false;
  std::optional<std::string> current;  // path's bytes; none when missing or unreadable
  std::optional<std::string> backup;   // path.bak's
};
FileCopies ReadFileCopies(const std::string& path);

// Moves path aside as path.corrupt (replacing an older one) with a warning naming `why`; false when
// there is no such file or it could not be moved.
bool MoveFileAside(const std::string& path, const std::string& why);

// Puts the backup's bytes back as path, the way ReadFileChecked restores a damaged file: whatever
// path holds now is moved aside first (never written over), and path.bak stays as it is.
bool RestoreFromBackup(const std::string& path, std::string_view backupBytes, const std::string& why);

}  // namespace kelpa
