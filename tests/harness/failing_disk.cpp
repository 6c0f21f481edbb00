/*
 * Runs a test's body in a forked child and lets that child mount a small tmpfs, fill it or turn it
 * read-only, so that writes meet real errors from the kernel. Failed checks in the child travel
 * through a pipe as lines of text, and the parent raises them again as its own. The mount
 * functions change the calling process, so they belong inside the body, the mount before the other
 * two.
 */
#include "tests/harness/failing_disk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

namespace orbloft::test {

namespace fs = std::filesystem;

namespace {

// Passes every failed check of the child to the parent through a pipe, a line each.
class ForwardFailures : public testing::EmptyTestEventListener {
 public:
  explicit ForwardFailures(int fd) : fd_(fd) {}
  void OnTestPartResult(const testing::TestPartResult& result) override {
    if (!result.failed()) return;
    std::string text = std::string(result.file_name() ? result.file_name() : "?") + ":" +
                       std::to_string(result.line_number()) + ": " + result.message();
    // A line break ends a report, so those inside a message cross the pipe as 0x1F, and the parent
    // puts them back.
    for (char& c : text) {
      if (c == '\n') c = '\x1F';
    }
    text += '\n';
    if (::write(fd_, text.data(), text.size()) < 0) {
      // The parent has gone; nothing is left to tell.
    }
  }

 private:
  int fd_;
};

// Writes `text` to a file of /proc that takes it whole.
void writeProc(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void inChildProcess(const std::function<void()>& body) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    // The parent reports what fails, once.
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    listeners.Append(new ForwardFailures(pipeFds[1]));
    try {
      body();
    } catch (const std::exception& error) {
      ADD_FAILURE() << "the child stopped: " << error.what();
    }
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  // The pipe is read to its end before waitpid, since a child blocked on a full pipe would never
  // exit. The end comes only once no write end is open, so the parent has closed its own.
  std::string reported;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    reported.append(buffer, static_cast<size_t>(n));
  }
  ::close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  for (size_t start = 0, end; (end = reported.find('\n', start)) != std::string::npos;
       start = end + 1) {
    std::string line = reported.substr(start, end - start);
    for (char& c : line) {
      if (c == '\x1F') c = '\n';
    }
    ADD_FAILURE() << "in the child: " << line;
  }
  // Failed checks leave the child's status at 0, so another status means that it crashed or left
  // some other way.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the child ended with status " << status;
}

void mountOwnFileSystem(const fs::path& directory, size_t bytes) {
  // Both ids are read before unshare: in a new user namespace without a map they would come back
  // as the overflow id.
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
    // An unprivileged process may write gid_map only after setgroups is denied. A map line is
    // inside id, outside id, count: for user 1000, "0 1000 1" makes that user root inside.
    writeProc("/proc/self/setgroups", "deny");
    writeProc("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
    writeProc("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
  } else if (const int refused = errno; uid != 0 || ::unshare(CLONE_NEWNS) != 0) {
    // Where user namespaces are turned off, root may still have a mount namespace.
    throw std::runtime_error(std::string("cannot make a namespace: ") + std::strerror(refused));
  } else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    // Without this, the mount would reach the namespace the tests started in.
    throw std::runtime_error(std::string("cannot keep mounts apart: ") + std::strerror(errno));
  }
  const std::string options = "size=" + std::to_string(bytes);
  if (::mount("orbloft-test", directory.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    throw std::runtime_error(std::string("cannot mount a file system: ") + std::strerror(errno));
  }
}

void fillFileSystem(const fs::path& directory) {
  int fd = ::open((directory / ".filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot make the filler file");
  const std::string block(4096, 'f');
  // A write that fails or falls short halves the size, from 4096 down to 1, so gaps smaller than a
  // block are filled too.
  for (size_t size = block.size(); size > 0; size /= 2) {
    while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
    }
  }
  ::close(fd);
}

void makeReadOnly(const fs::path& directory) {
  // MS_BIND limits the change to this mount's flags; the directory must itself be a mount point,
  // or the call fails.
  if (::mount(nullptr, directory.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) !=
      0) {
    throw std::runtime_error(std::string("cannot make it read-only: ") + std::strerror(errno));
  }
}

}  // namespace orbloft::test
