#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace voxelle::testing {

namespace {
int BindLoopback(int backlog, int* fdOut) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) std::abort();
  if (backlog > 0 && ::listen(fd, backlog) != 0) std::abort();
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  *fdOut = fd;
  return ntohs(addr.sin_port);
}
std::string LoopbackUrl(int port, const std::string& path) {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}
}  // namespace

TestHttpServer::TestHttpServer() {
  using httplib::Request;
  using httplib::Response;
  server_.Get("/ok", [](const Request&, Response& res) { res.set_content("hello", "text/plain"); });
  server_.Get(R"(/status/(\d+))", [](const Request& req, Response& res) {
    res.status = std::stoi(req.matches[1]);
    res.set_content("status " + std::string(req.matches[1]), "text/plain");
  });
  server_.Get("/slow", [this](const Request&, Response& res) {
    res.set_chunked_content_provider("application/octet-stream", [this](std::size_t, httplib::DataSink& sink) {
      for (int i = 0; i < 400 && !stopping_ && sink.is_writable(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!sink.write("x", 1)) return false;
      }
      sink.done();
      return true;
    });
  });
  server_.Get("/truncated", [](const Request&, Response& res) {
    res.set_content_provider(1000, "application/octet-stream",
                             [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                               if (offset > 0) return false;  // gives up: the connection is closed
                               const std::string part(100, 'p');
                               sink.write(part.data(), part.size());
                               return true;
                             });
  });
  server_.Get(R"(/bytes/(\d+))", [](const Request& req, Response& res) {
    res.set_content(std::string(std::stoul(req.matches[1]), 'b'), "application/octet-stream");
  });
  server_.Get(R"(/chunked/(\d+))", [](const Request& req, Response& res) {
    const std::size_t total = std::stoul(req.matches[1]);
    res.set_chunked_content_provider("application/octet-stream", [total](std::size_t offset, httplib::DataSink& sink) {
      if (offset >= total) {
        sink.done();
        return true;
      }
      const std::string block(std::min<std::size_t>(65536, total - offset), 'c');
      return sink.write(block.data(), block.size());
    });
  });
  server_.Get("/redirect", [](const Request&, Response& res) { res.set_redirect("/ok"); });
  server_.Get("/loop", [](const Request&, Response& res) { res.set_redirect("/loop"); });
  server_.Post("/form", [](const Request& req, Response& res) {
    std::string out = req.body + "\n";
    for (const auto& [k, v] : req.params) out += k + "=" + v + "\n";
    res.set_content(out, "text/plain");
  });
  server_.Get(R"(/files/(.+))", [this](const Request& req, Response& res) {
    std::lock_guard lock(filesMutex_);
    auto it = files_.find("/" + std::string(req.matches[1]));
    if (it == files_.end()) {
      res.status = 404;
      return;
    }
    res.set_content(it->second, "application/octet-stream");
  });
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) std::abort();
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  for (int i = 0; i < 200 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

TestHttpServer::~TestHttpServer() {
  stopping_ = true;
  server_.stop();
  thread_.join();
}

std::string TestHttpServer::Url(const std::string& path) const { return LoopbackUrl(port_, path); }

void TestHttpServer::Serve(const std::string& path, std::string body) {
  std::lock_guard lock(filesMutex_);
  files_[path] = std::move(body);
}

SilentServer::SilentServer() { port_ = BindLoopback(16, &fd_); }
SilentServer::~SilentServer() { ::close(fd_); }
std::string SilentServer::Url(const std::string& path) const { return LoopbackUrl(port_, path); }

std::string ClosedPortUrl(const std::string& path) {
  int fd = -1;
  const int port = BindLoopback(0, &fd);
  ::close(fd);
  return LoopbackUrl(port, path);
}

}  // namespace voxelle::testing
