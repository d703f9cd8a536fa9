#pragma once
// Names that are no regular file, made for a test: a pipe without writer, a listening socket, a folder and a
// symbolic link to the device of endless zeros. The socket is closed when the object goes; the names stay in
// their folder, which the test removes.

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

// A pipe (FIFO) named Name: a reader that opens it waits for a writer.
inline void MakePipe(const std::string& Name) {
  if (::mkfifo(Name.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed: " + Name);
}

class TSpecialFiles {
public:
  // Folder ends in "/"; the names are Folder + Stem + ".pipe", ".socket", ".dir", ".zero" + Extension.
  TSpecialFiles(const std::string& Folder, const std::string& Stem, const std::string& Extension = "") {
    const std::string base = Folder + Stem;
    Pipe = base + ".pipe" + Extension;
    Socket = base + ".socket" + Extension;
    Directory = base + ".dir" + Extension;
    ZeroDevice = base + ".zero" + Extension;
    MakePipe(Pipe);
    FSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (FSocket < 0 || Socket.size() >= sizeof(address.sun_path)) throw std::runtime_error("no socket: " + Socket);
    Socket.copy(address.sun_path, Socket.size());
    if (::bind(FSocket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
      throw std::runtime_error("bind failed: " + Socket);
    if (::mkdir(Directory.c_str(), 0700) != 0) throw std::runtime_error("mkdir failed: " + Directory);
    if (::symlink("/dev/zero", ZeroDevice.c_str()) != 0) throw std::runtime_error("symlink failed: " + ZeroDevice);
  }
  ~TSpecialFiles() {
    if (FSocket >= 0) ::close(FSocket);
  }
  TSpecialFiles(const TSpecialFiles&) = delete;
  TSpecialFiles& operator=(const TSpecialFiles&) = delete;

  // Every name, the pipe first.
  std::vector<std::string> All() const { return {Pipe, Socket, Directory, ZeroDevice}; }

  std::string Pipe, Socket, Directory, ZeroDevice;

private:
  int FSocket = -1;
};

}  // namespace testsupport
