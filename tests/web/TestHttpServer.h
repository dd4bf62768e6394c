#pragma once
// HTTP servers on 127.0.0.1 inside the test process, on ephemeral ports.
#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace voxelle::testing {

// A real server with well-behaved and misbehaving routes:
//   /ok                 "hello"
//   /status/N           status N with body "status N"
//   /slow               one byte every 50 ms (chunked) until stopped
//   /truncated          Content-Length 1000, 100 bytes sent, then closed
//   /bytes/N            N bytes with a Content-Length
//   /chunked/N          N bytes, chunked, no length
//   /redirect, /loop    302 to /ok, 302 to itself
//   POST /form          echoes the raw body, then one "key=value" line per field
//   anything added with Serve(path, body)
class TestHttpServer {
 public:
  TestHttpServer();
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path) const;
  void Serve(const std::string& path, std::string body);
  httplib::Server& server() { return server_; }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::mutex filesMutex_;
  std::map<std::string, std::string> files_;
  int port_ = 0;
};

// Accepts connections (the kernel completes them) and never answers.
class SilentServer {
 public:
  SilentServer();
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  std::string Url(const std::string& path) const;

 private:
  int fd_ = -1;
  int port_ = 0;
};

// An address on 127.0.0.1 where nothing listens.
std::string ClosedPortUrl(const std::string& path);

}  // namespace voxelle::testing
