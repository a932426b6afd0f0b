// The floor of diadim's time: a program that does only diadim's file job and
// nothing of its own work. It reads the exchange file and the fit table whole,
// writes the exchange file's bytes to a new file beside it, flushes that to
// disk and renames it over the exchange file, with the system's calls alone.
// With --system (POSIX) it also does the system's part of diadim's work, which
// any program doing diadim's job must do: the code page converter both ways
// (iconv, code page 932 to UCS-4 and back, over both files), the handlers of
// TERM, INT and HUP, which remove the new file, the owner and bits of the
// exchange file given to the new file, and the sweep of the folder for new
// files left over.
//
// Usage: file-job [--system] EXCHANGE-FILE FIT-TABLE
// (status 0, or 1 and a line)

#include <cstdio>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <iconv.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#endif

namespace {

#ifdef _WIN32

bool readWhole(const char* path, std::string& bytes) {
  const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  char buffer[65536];
  DWORD got = 0;
  bool ok = true;
  while ((ok = ReadFile(file, buffer, sizeof buffer, &got, nullptr) != 0) && got > 0) {
    bytes.append(buffer, got);
  }
  CloseHandle(file);
  return ok;
}

bool replaceWith(const char* path, const std::string& bytes, bool /*system*/) {
  const std::string newName = std::string(path) + ".new";
  const HANDLE file = CreateFileA(newName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  DWORD written = 0;
  const bool ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0 &&
      written == bytes.size() && FlushFileBuffers(file) != 0;
  CloseHandle(file);
  return ok && MoveFileExA(newName.c_str(), path,
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

#else

bool readWhole(const char* path, std::string& bytes) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  char buffer[65536];
  ssize_t got = 0;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) {
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return got == 0;
}

// Converts the bytes with a converter opened anew, as a run opens its own;
// a sequence the converter cannot take ends the conversion.
bool convert(const char* to, const char* from, const std::string& in, std::string& out) {
  const iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    return false;
  }
  out.resize(in.size() * 4);
  char* inNext = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  char* outNext = out.data();
  std::size_t outLeft = out.size();
  const bool ok = iconv(cd, &inNext, &inLeft, &outNext, &outLeft) != static_cast<std::size_t>(-1);
  out.resize(out.size() - outLeft);
  iconv_close(cd);
  return ok;
}

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};
const char* newFileName = nullptr;

extern "C" void removeNewFileAndEnd(int signal) {
  if (newFileName != nullptr) {
    unlink(newFileName);
  }
  raise(signal);
}

void catchEndingSignals() {
  for (const int signal : kEndingSignals) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) {
      continue;
    }
    struct sigaction removing {};
    removing.sa_handler = removeNewFileAndEnd;
    removing.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
    sigemptyset(&removing.sa_mask);
    sigaction(signal, &removing, nullptr);
  }
}

// The owner and bits of the file at the path, given to the new file.
bool takeAttributes(int fd, const char* path) {
  struct stat original {};
  if (stat(path, &original) != 0) {
    return false;
  }
  if (fchown(fd, original.st_uid, original.st_gid) != 0) {
    [[maybe_unused]] const int ignored = fchown(fd, static_cast<uid_t>(-1), original.st_gid);
  }
  return fchmod(fd, original.st_mode & 0777) == 0;
}

// Every name of the folder looked at, as the sweep for leftover new files
// does; none is removed.
void sweep(const char* path) {
  const char* slash = std::strrchr(path, '/');
  const std::string folder = slash == nullptr ? std::string() : std::string(path, slash + 1);
  DIR* entries = opendir(folder.empty() ? "." : folder.c_str());
  if (entries == nullptr) {
    return;
  }
  while (const dirent* entry = readdir(entries)) {
    if (std::strncmp(entry->d_name, "~dd", 3) == 0) {
      struct stat status {};
      lstat((folder + entry->d_name).c_str(), &status);
    }
  }
  closedir(entries);
}

bool replaceWith(const char* path, const std::string& bytes, bool system) {
  const std::string newName = std::string(path) + ".new";
  if (system) {
    newFileName = newName.c_str();
    catchEndingSignals();
  }
  const int fd = open(newName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    return false;
  }
  bool ok = !system || takeAttributes(fd, path);
  ok = ok && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
       fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(newName.c_str(), path) == 0;
  if (system) {
    newFileName = nullptr;
    sweep(path);
  }
  return ok;
}

#endif

}  // namespace

int main(int argc, char** argv) {
  bool system = false;
#ifndef _WIN32
  if (argc == 4 && std::strcmp(argv[1], "--system") == 0) {
    system = true;
    --argc;
    ++argv;
  }
#endif
  if (argc != 3) {
    std::fputs("usage: file-job [--system] EXCHANGE-FILE FIT-TABLE\n", stderr);
    return 2;
  }
  std::string exchange;
  std::string table;
  if (!readWhole(argv[1], exchange) || !readWhole(argv[2], table)) {
    std::fputs("file-job: the files cannot be read\n", stderr);
    return 1;
  }
  std::string answer = exchange;
#ifndef _WIN32
  // What a run decodes and what it writes back, through the converter.
  std::string decoded;
  std::string tableDecoded;
  if (system && (!convert("UCS-4LE", "CP932", exchange, decoded) ||
                 !convert("CP932", "UCS-4LE", decoded, answer) ||
                 !convert("UCS-4LE", "CP932", table, tableDecoded))) {
    std::fputs("file-job: the converter of code page 932 failed\n", stderr);
    return 1;
  }
#endif
  if (!replaceWith(argv[1], answer, system)) {
    std::fputs("file-job: the file job failed\n", stderr);
    return 1;
  }
  return 0;
}
