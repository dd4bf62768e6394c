// A page cannot start programs. The desktop's launcher code links into the
// browser build too (its share sheet and URL opener are replaced there by
// the browser's own, BrowserShareSheet and FetchWebClient), and this answers its one call.
#include <cerrno>
#include <spawn.h>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
  return ENOSYS;
}
