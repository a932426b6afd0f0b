// The floor of diadim's time: a program that does only diadim's file job and
// nothing of its own work. It reads the exchange file and the fit table whole,
// writes the exchange file's bytes to a new file beside it, flushes that to
// disk and renames it over the exchange file, with the system's calls alone.
// Usage: file-job EXCHANGE-FILE FIT-TABLE   (status 0, or 1 and a line)

#include <cstdio>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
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

bool replaceWith(const char* path, const std::string& bytes) {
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

bool replaceWith(const char* path, const std::string& bytes) {
  const std::string newName = std::string(path) + ".new";
  const int fd = open(newName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    return false;
  }
  const bool ok =
      write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && fsync(fd) == 0;
  return close(fd) == 0 && ok && rename(newName.c_str(), path) == 0;
}

#endif

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: file-job EXCHANGE-FILE FIT-TABLE\n", stderr);
    return 2;
  }
  std::string exchange;
  std::string table;
  if (!readWhole(argv[1], exchange) || !readWhole(argv[2], table) ||
      !replaceWith(argv[1], exchange)) {
    std::fputs("file-job: the file job failed\n", stderr);
    return 1;
  }
  return 0;
}
