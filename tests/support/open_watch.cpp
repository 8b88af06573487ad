#include "tests/support/open_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <stdexcept>

namespace test {

OpenWatch::OpenWatch(const std::filesystem::path& folder) : m_watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  if (m_watch < 0 || inotify_add_watch(m_watch, folder.c_str(), IN_OPEN | IN_CLOSE) < 0) {
    if (m_watch >= 0) ::close(m_watch);
    throw std::runtime_error("cannot watch " + folder.string());
  }
}

OpenWatch::~OpenWatch() { ::close(m_watch); }

// The kernel queues each event as the opening happens, so what has been done is there to read. It joins an event to
// the one before it when the two are alike, so the closings are watched too, which stand between two openings.
const std::map<std::string, int>& OpenWatch::openings() {
  alignas(inotify_event) std::array<char, 16384> events;
  for (ssize_t length; (length = ::read(m_watch, events.data(), events.size())) > 0;) {
    for (ssize_t at = 0; at < length;) {
      inotify_event event;
      std::memcpy(&event, events.data() + at, sizeof event);
      if (event.len > 0 && (event.mask & IN_OPEN) && !(event.mask & IN_ISDIR))
        ++m_openings[events.data() + at + sizeof event];
      at += static_cast<ssize_t>(sizeof event + event.len);
    }
  }
  return m_openings;
}

}  // namespace test
