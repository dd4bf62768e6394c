// Times whole processes: runs a command several times and prints, per run
// and as medians, the wall time from just before the fork to the exit, the
// peak resident memory (from wait4), and with --first-frame the time to
// the first frame on screen, reported by first_frame_shim through a pipe.
//
//   voxelle_proc_timer [--runs N] [--quiet] [--first-frame SHIM.so] [--fresh DIR] [--label TEXT] -- COMMAND ARGS...
//
// With --fresh, an argument "@fresh@" becomes a new empty folder inside DIR
// on every run, so each run of a game is a first launch (a game writes its
// save before its first frame: the same folder again is a later launch).
// The command is executed directly (no shell); --quiet sends its output to
// /dev/null. With --first-frame the process is ended right after that
// frame, so its teardown is not timed.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

long long NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

struct Run {
  double wallMs = 0, firstFrameMs = -1, peakMb = 0;
  int status = 0;
};

// The command for one run: "@fresh@" replaced by a new empty folder in `fresh`.
std::vector<std::string> Command(char** argv, const char* fresh) {
  std::vector<std::string> cmd;
  for (char** a = argv; *a; ++a) {
    if (fresh && std::strcmp(*a, "@fresh@") == 0) {
      std::string dir = std::string(fresh) + "/run-XXXXXX";
      if (!mkdtemp(dir.data())) {
        std::perror("mkdtemp");
        std::exit(2);
      }
      cmd.push_back(dir);
    } else {
      cmd.push_back(*a);
    }
  }
  return cmd;
}

Run Once(char** command, const char* fresh, const char* shim, bool quiet) {
  std::vector<std::string> words = Command(command, fresh);
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  Run r;
  int fds[2] = {-1, -1};
  if (shim && pipe(fds) != 0) {
    std::perror("pipe");
    std::exit(2);
  }
  const long long t0 = NowNs();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    std::exit(2);
  }
  if (pid == 0) {
    if (shim) {
      close(fds[0]);
      setenv("LD_PRELOAD", shim, 1);
      setenv("VOXELLE_FIRST_FRAME_FD", std::to_string(fds[1]).c_str(), 1);
      setenv("VOXELLE_FIRST_FRAME_EXIT", "1", 1);
    }
    if (quiet) {
      const int null = open("/dev/null", O_WRONLY);
      if (null >= 0) {
        dup2(null, 1);
        dup2(null, 2);
        close(null);
      }
    }
    execvp(argv[0], argv.data());
    std::fprintf(stderr, "voxelle_proc_timer: cannot run %s: %s\n", argv[0], std::strerror(errno));
    _exit(127);
  }
  long long frameNs = -1;
  if (shim) {
    close(fds[1]);
    char buf[64] = {};
    std::size_t got = 0;
    ssize_t n;
    while (got + 1 < sizeof buf && (n = read(fds[0], buf + got, sizeof buf - 1 - got)) > 0) got += std::size_t(n);
    close(fds[0]);
    if (got > 0) frameNs = std::atoll(buf);
  }
  int status = 0;
  rusage use{};
  while (wait4(pid, &status, 0, &use) < 0 && errno == EINTR) {
  }
  const long long t1 = NowNs();
  r.wallMs = double(t1 - t0) / 1e6;
  r.firstFrameMs = frameNs > 0 ? double(frameNs - t0) / 1e6 : -1;
  r.peakMb = double(use.ru_maxrss) / 1024.0;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

int Usage() {
  std::fprintf(stderr,
               "usage: voxelle_proc_timer [--runs N] [--quiet] [--first-frame SHIM.so] [--fresh DIR] [--label TEXT] -- COMMAND "
               "ARGS...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  const char* shim = nullptr;
  const char* fresh = nullptr;
  bool quiet = false;
  std::string label;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--") {
      ++i;
      break;
    }
    if (a == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--quiet") {
      quiet = true;
    } else if (a == "--first-frame" && i + 1 < argc) {
      shim = argv[++i];
    } else if (a == "--fresh" && i + 1 < argc) {
      fresh = argv[++i];
    } else if (a == "--label" && i + 1 < argc) {
      label = argv[++i];
    } else {
      return Usage();
    }
  }
  if (i >= argc) return Usage();
  if (label.empty()) label = argv[i];
  std::vector<double> wall, frame, peak;
  int failures = 0;
  for (int k = 0; k < runs; ++k) {
    const Run r = Once(argv + i, fresh, shim, quiet);
    if (r.status != 0) ++failures;
    wall.push_back(r.wallMs);
    peak.push_back(r.peakMb);
    if (r.firstFrameMs >= 0) frame.push_back(r.firstFrameMs);
  }
  std::printf("%-34s runs %d  wall %8.1f ms (min %.1f)", label.c_str(), runs, Median(wall),
              *std::min_element(wall.begin(), wall.end()));
  if (shim)
    std::printf("  first frame %8.1f ms (min %.1f, %zu/%d seen)", Median(frame),
                frame.empty() ? 0.0 : *std::min_element(frame.begin(), frame.end()), frame.size(), runs);
  std::printf("  peak RSS %6.1f MB (max %.1f)", Median(peak), *std::max_element(peak.begin(), peak.end()));
  if (failures) std::printf("  FAILED %d", failures);
  std::printf("\n");
  return failures ? 1 : 0;
}
