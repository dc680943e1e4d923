// The one way the program replaces a file: the new contents go to a temporary file beside the
// target, and Commit flushes it to disk, renames it over the target and flushes the folder, so
// that the target holds either all of its old bytes or all of the new ones.
//
// Contract:
//  - The target is the file that a chain of symbolic links at the path leads to; a link stays a
//    link. A target that is a folder is refused (EISDIR), and one that is any other kind of file
//    but a regular one (device, FIFO, socket) is refused (kNotRegularFile, with a diagnostics
//    record naming the path), before anything is written.
//  - The temporary is ".<target name>.tmp-<pid>-<counter>-<random>" in the target's folder (the
//    name cut to its first 200 bytes), all three numbers decimal, created with O_EXCL and
//    O_CLOEXEC: no two writers, in one process or several, ever share one.
//  - A new target gets 0666 less the umask; a replaced target keeps its permission bits, unless
//    Options::mode says otherwise.
//  - Every call answers 0 or an error number. On any failure, and when the object goes without a
//    successful Commit, the temporary is removed and the target is untouched.
//  - A process killed before the rename leaves the target untouched and its temporary behind.
//    Later saves never use that name; sweeps recognise it with IsTemporaryName, and
//    RemoveAbandoned removes it once its process is gone.
#pragma once

#include <sys/types.h>

#include <cerrno>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

// The file status Commit fills in (<sys/stat.h>).
struct stat;

namespace fw {

class ReplacingFile {
 public:
  // The error number of a target that exists and is neither a regular file nor a folder.
  static constexpr int kNotRegularFile = EMEDIUMTYPE;

  struct Options {
    // Permission bits of the new file; none keeps the target's, or the umask's for a new target.
    std::optional<mode_t> mode;
    // Creates the temporary at the path exclusively and answers its descriptor, which this
    // object then owns, or -1 with errno set (EEXIST tries another name). None: open(2) for
    // writing with O_CREAT | O_EXCL | O_CLOEXEC and 0666.
    std::function<int(const std::filesystem::path& temporary)> create;
    // Asked with the flushed temporary's path just before the rename; false cancels (ECANCELED).
    std::function<bool(const std::filesystem::path& temporary)> beforeRename;
    // Commit fails with EEXIST and leaves the target alone when anything is at the target's
    // path by the rename: for a new file whose name another writer must not lose to it.
    bool noReplace = false;
  };

  ReplacingFile() = default;
  // Abandons an uncommitted temporary.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates the temporary for the target (abandoning any earlier one).
  [[nodiscard]] int Open(const std::filesystem::path& target, Options options);
  [[nodiscard]] int Open(const std::filesystem::path& target);
  // Appends all the bytes.
  [[nodiscard]] int Write(std::string_view bytes);
  // Flushes and closes the temporary, renames it over the target and flushes the folder (a
  // failure of that last flush is not reported: the target is replaced by then). written, when
  // given, receives the new file's status. Streams over Descriptor() must be flushed first.
  [[nodiscard]] int Commit(struct stat* written = nullptr);
  // Closes and removes the temporary; the target is untouched.
  void Abandon();

  bool IsOpen() const { return fd_ >= 0; }
  // The temporary's descriptor, for writers that stream; -1 when none is open.
  int Descriptor() const { return fd_; }
  const std::filesystem::path& Target() const { return target_; }
  const std::filesystem::path& Temporary() const { return temp_; }

  // True when name is a temporary that a save of target makes; writer receives its process id.
  [[nodiscard]] static bool IsTemporaryName(const std::filesystem::path& target,
                                            std::string_view name, pid_t* writer = nullptr);

  // Removes the temporaries that saves of the target left when their process ended: named as
  // Open names them, regular, ours, with one link, and written by a process that no longer runs.
  // A running writer's temporary (or one whose process id is in use again) is left alone, as is
  // this process's own. For callers that put a file in the target's place by other means too.
  static void RemoveAbandoned(const std::filesystem::path& target);

  // Tests only: called in every Commit with the temporary's path just before the rename, after
  // Options::beforeRename; false cancels (ECANCELED). A test's child process may kill itself
  // here. Null (the default) calls nothing.
  using TestHook = bool (*)(const std::filesystem::path& temporary);
  static void SetTestHookBeforeRename(TestHook hook);

 private:
  int Fail(int err);

  int fd_ = -1;
  std::filesystem::path target_;
  std::filesystem::path temp_;
  Options options_;
};

}  // namespace fw
