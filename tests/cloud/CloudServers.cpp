// The loopback test servers as child processes, their TLS files and the tool check.
#include "CloudServers.h"

#include <fcntl.h>
#include <poll.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>
#include <utility>

#include "support/OutsideTool.h"
#include "TestTreePaths.h"

extern char** environ;

namespace test {

namespace fs = std::filesystem;

namespace {

const fs::path kScripts = PYR_CLOUD_SERVERS_DIR;
const std::string kPython = PYR_PYTHON3;
constexpr auto kPortWait = std::chrono::seconds(10);
constexpr auto kStopWait = std::chrono::seconds(5);

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string HostPortOf(int port) { return "127.0.0.1:" + std::to_string(port); }

}  // namespace

// ---- ServerProcess

ServerProcess::ServerProcess(const std::vector<std::string>& args) {
  if (args.empty()) {
    error_ = "no program";
    return;
  }
  // Close-on-exec, so that no other child keeps this server's input open.
  int in[2];
  int out[2];
  if (pipe2(in, O_CLOEXEC) != 0) {
    error_ = std::string("pipe: ") + std::strerror(errno);
    return;
  }
  if (pipe2(out, O_CLOEXEC) != 0) {
    error_ = std::string("pipe: ") + std::strerror(errno);
    close(in[0]);
    close(in[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  stdin_ = in[1];
  if (spawned != 0) {
    pid_ = -1;
    error_ = "cannot start " + args[0] + ": " + std::strerror(spawned);
    close(out[0]);
    Stop();
    return;
  }

  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + kPortWait;
  while (line.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      error_ = args[0] + " gave no port within 10 s";
      break;
    }
    pollfd fd{out[0], POLLIN, 0};
    const int ready = poll(&fd, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    char buffer[256];
    const ssize_t got = read(out[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      error_ = args.size() > 1 ? args[1] + " ended before giving its port"
                               : "ended before giving its port";
      break;
    }
    line.append(buffer, static_cast<std::size_t>(got));
  }
  close(out[0]);
  if (error_.empty()) {
    char* end = nullptr;
    const long port = std::strtol(line.c_str(), &end, 10);
    if (end == line.c_str() || *end != '\n' || port <= 0 || port > 65535) {
      error_ = "not a port line: " + line.substr(0, line.find('\n'));
    } else {
      port_ = static_cast<int>(port);
    }
  }
  if (!error_.empty()) Stop();
}

ServerProcess::~ServerProcess() { Stop(); }

void ServerProcess::Stop() {
  if (stdin_ >= 0) {
    close(stdin_);
    stdin_ = -1;
  }
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + kStopWait;
  int status = 0;
  while (true) {
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_ || (done < 0 && errno != EINTR)) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pid_ = -1;
  port_ = 0;
}

// ---- TlsFiles

TlsFiles::TlsFiles() {
  std::string pattern = (fs::temp_directory_path() / "pyrelta-tls-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    error_ = std::string("mkdtemp: ") + std::strerror(errno);
    return;
  }
  dir_ = pattern;
  const ToolResult made = RunTool({"bash", (kScripts / "make_tls.sh").string(), dir_.string()});
  if (made.status != 0)
    error_ = "make_tls.sh failed (" + std::to_string(made.status) + "): " + made.out;
}

TlsFiles::~TlsFiles() {
  std::error_code ignored;
  if (!dir_.empty()) fs::remove_all(dir_, ignored);
}

const TlsFiles& TlsFiles::Get() {
  static const TlsFiles files;
  return files;
}

namespace {

const char* CertName(ServerCert which) {
  switch (which) {
    case ServerCert::kWrongHost:
      return "wronghost";
    case ServerCert::kUntrusted:
      return "untrusted";
    case ServerCert::kServer:
      break;
  }
  return "server";
}

// The --cert/--key arguments, or false with `error` set when the TLS files are missing.
bool AddCertArgs(ServerCert which, std::vector<std::string>& args, std::string& error) {
  const TlsFiles& tls = TlsFiles::Get();
  if (!tls.Ok()) {
    error = tls.Error();
    return false;
  }
  args.insert(args.end(), {"--cert", tls.Cert(which).string(), "--key", tls.Key(which).string()});
  return true;
}

}  // namespace

fs::path TlsFiles::Cert(ServerCert which) const {
  return dir_ / (std::string(CertName(which)) + ".pem");
}

fs::path TlsFiles::Key(ServerCert which) const {
  return dir_ / (std::string(CertName(which)) + ".key");
}

// ---- CaseServer

CaseServer::CaseServer(CaseServerOptions options) {
  std::vector<std::string> args{kPython, (kScripts / "case_server.py").string(), "--dir",
                                dir_.Root().string()};
  if (options.plain) {
    args.emplace_back("--plain");
  } else if (!AddCertArgs(options.cert, args, error_)) {
    return;
  }
  process_ = std::make_unique<ServerProcess>(args);
}

CaseServer::~CaseServer() = default;

int CaseServer::Port() const { return process_ ? process_->Port() : 0; }

const std::string& CaseServer::Error() const { return process_ ? process_->Error() : error_; }

std::string CaseServer::HostPort() const { return HostPortOf(Port()); }

void CaseServer::SetReply(const std::string& path, const std::string& jsonObjectText) {
  rapidjson::Document reply;
  reply.Parse(jsonObjectText.c_str(), jsonObjectText.size());
  if (reply.HasParseError() || !reply.IsObject()) {
    ADD_FAILURE() << "reply for " << path << " is not a JSON object: " << jsonObjectText;
    return;
  }
  replies_[path] = jsonObjectText;
  std::string text = "{";
  for (const auto& [key, value] : replies_) {
    rapidjson::StringBuffer name;
    rapidjson::Writer<rapidjson::StringBuffer> writer(name);
    writer.String(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
    if (text.size() > 1) text += ",\n";
    text += name.GetString();
    text += ": ";
    text += value;
  }
  text += "}\n";
  const fs::path target = dir_.Root() / "replies.json";
  const fs::path temp = dir_.Root() / "replies.json.tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      ADD_FAILURE() << "cannot write " << temp;
      return;
    }
  }
  std::error_code error;
  fs::rename(temp, target, error);
  if (error) ADD_FAILURE() << "cannot replace " << target << ": " << error.message();
}

std::vector<std::string> CaseServer::Requests() const {
  std::vector<std::string> lines;
  std::istringstream in(ReadFile(dir_.Root() / "requests.jsonl"));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

std::map<std::string, std::string> CaseServer::Params(std::size_t index) const {
  std::map<std::string, std::string> params;
  const std::vector<std::string> lines = Requests();
  if (index >= lines.size()) return params;
  rapidjson::Document request;
  request.Parse(lines[index].c_str(), lines[index].size());
  if (request.HasParseError() || !request.IsObject() || !request.HasMember("params") ||
      !request["params"].IsObject()) {
    return params;
  }
  for (const auto& member : request["params"].GetObject()) {
    const auto& values = member.value;
    if (!values.IsArray() || values.Empty() || !values[0].IsString()) continue;
    params[std::string(member.name.GetString(), member.name.GetStringLength())] =
        std::string(values[0].GetString(), values[0].GetStringLength());
  }
  return params;
}

// ---- FtpsServer

FtpsServer::FtpsServer(std::string user, std::string password, FtpsServerOptions options)
    : user_(std::move(user)), password_(std::move(password)) {
  std::error_code error;
  fs::create_directories(Root(), error);
  if (error) {
    error_ = "cannot make " + Root().string() + ": " + error.message();
    return;
  }
  std::vector<std::string> args{kPython,      (kScripts / "ftps_server.py").string(),
                                "--root",     Root().string(),
                                "--user",     user_,
                                "--password", password_};
  if (options.plain) {
    args.emplace_back("--plain");
  } else if (!AddCertArgs(options.cert, args, error_)) {
    return;
  }
  process_ = std::make_unique<ServerProcess>(args);
}

FtpsServer::~FtpsServer() = default;

int FtpsServer::Port() const { return process_ ? process_->Port() : 0; }

const std::string& FtpsServer::Error() const { return process_ ? process_->Error() : error_; }

std::string FtpsServer::HostPort() const { return HostPortOf(Port()); }

fs::path FtpsServer::Root() const { return dir_.Root() / "root"; }

// ---- tools

bool CloudToolsMissing(std::string& why) {
  static const std::string missing = [] {
    if (FindTool("openssl").empty()) return std::string("openssl is not installed");
    if (FindTool("bash").empty()) return std::string("bash is not installed");
    if (access(kPython.c_str(), X_OK) != 0) return kPython + " is not installed";
    const ToolResult modules = RunTool({kPython, "-c",
                                        "import importlib.util, sys\n"
                                        "sys.exit(0 if all(importlib.util.find_spec(m) for m in "
                                        "('pyftpdlib', 'OpenSSL')) else 1)"});
    if (modules.status != 0)
      return std::string("python3-pyftpdlib or python3-openssl is not installed");
    return std::string();
  }();
  why = missing;
  return !missing.empty();
}

}  // namespace test
