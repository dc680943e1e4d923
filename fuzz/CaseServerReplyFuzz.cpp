// Fuzz target of the case-server client's reply handling: a loopback server in this process
// answers every request with the input's bytes after the first (status line, header lines and
// body as they come), and the first byte chooses the request: the server name, the upload
// location, sign-in, check-out, cancel, the check-out user, the formset list or the inbox. The
// status lines, "return" XML, response lines and decoded headers are then read as the callers
// read them. Whatever the reply, every request must end, and a formset list is never empty.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "MemoryFile.h"
#include "cloud/DravelinCloud.h"
#include "foundation/Log.h"
#include "fw/core/Profile.h"
#include "fw/core/XmlDocument.h"

namespace {

// Accepts one connection at a time, reads the request's head, writes the reply, ends its side
// and waits for the client to close (so the waiting connections stay on the client's side).
class LoopbackServer {
 public:
  LoopbackServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      std::abort();
    }
    port_ = ntohs(address.sin_port);
    std::thread([this] { Serve(); }).detach();
  }

  int Port() const { return port_; }
  void SetReply(std::string reply) {
    const std::lock_guard lock(mutex_);
    reply_ = std::move(reply);
  }

 private:
  void Serve() {
    for (;;) {
      const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos && Readable(client, 2000)) {
        const ssize_t n = ::read(client, buffer, sizeof buffer);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
      }
      std::string reply;
      {
        const std::lock_guard lock(mutex_);
        reply = reply_;
      }
      for (std::size_t done = 0; done < reply.size();) {
        const ssize_t n = ::send(client, reply.data() + done, reply.size() - done, MSG_NOSIGNAL);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      ::shutdown(client, SHUT_WR);
      while (Readable(client, 2000) && ::read(client, buffer, sizeof buffer) > 0) {
      }
      ::close(client);
    }
  }

  static bool Readable(int fd, int milliseconds) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, milliseconds) > 0;
  }

  int listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::string reply_;
};

constexpr char kProfile[] = "[Explorer]\nExplorerNoSsl=1\nExplorerLogVerbose=1\n";

struct Setup {
  Setup() : profile(reinterpret_cast<const std::uint8_t*>(kProfile), sizeof kProfile - 1) {
    Log::GetLogger().SetSeverityMask(0);
    fw::Profile::SetPath(profile.Path());
    CDravelinCloud::InitCurlGlobal();
  }
  fuzz::MemoryFile profile;
  LoopbackServer server;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static Setup* setup = new Setup();
  setup->server.SetReply(std::string(reinterpret_cast<const char*>(data + 1), size - 1));

  CDravelinCloud client;
  client.LoadSettings();
  client.SetServerId(L"127.0.0.1:" + std::to_wstring(setup->server.Port()));
  switch (data[0] % 8) {
    case 0:
      (void)client.GetNameFromServer();
      break;
    case 1:
      (void)client.GetUploadLocationFromServer();
      break;
    case 2:
      (void)client.AuthenticateUser(L"user", L"se=cret&");
      break;
    case 3:
      (void)client.CheckOutDravelin(L"{6B29FC40-CA47-1067-B31D-00DD010662DA}");
      break;
    case 4:
      (void)client.CancelDravelinCheckOut(L"{6B29FC40-CA47-1067-B31D-00DD010662DA}");
      break;
    case 5:
      (void)client.GetCheckOutUserId(L"{6B29FC40-CA47-1067-B31D-00DD010662DA}");
      break;
    case 6:
      if (client.GetAllFormsets()->empty()) std::abort();
      break;
    default: {
      fw::XmlDocument inbox;
      (void)client.GetInbox(L"Inbox 1", inbox);
      break;
    }
  }
  (void)client.GetResponseText();
  for (const std::wstring& line : client.HeaderLines()) (void)line.size();
  return 0;
}
