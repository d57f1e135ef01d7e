#include "platform/display/tty/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace tty::session {
namespace {

// The title saved, alternate screen, no line wrap, cursor off, mouse buttons and motion in SGR
// form; given back in the reverse order, the title last.
constexpr std::string_view kTake = "\x1b[22;0t\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[?1000h\x1b[?1003h\x1b[?1006h";
constexpr std::string_view kGiveBack =
    "\x1b[?1006l\x1b[?1003l\x1b[?1000l\x1b[0m\x1b[?25h\x1b[?7h\x1b[?1049l\x1b[23;0t";

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
constexpr int kOwnSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};
constexpr int kSignalSlots = 65;

// Signal handlers reach this state; they use only async-signal-safe calls.
int fd = -1;
termios saved, raw;
volatile std::sig_atomic_t taken = 0;  // our modes are on
volatile std::sig_atomic_t redrawWanted = 0;
struct sigaction previous[kSignalSlots];

void WriteRaw(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // gone: nothing more can be shown
    bytes.remove_prefix(size_t(written));
  }
}

void Take() {
  tcsetattr(fd, TCSADRAIN, &raw);
  WriteRaw(kTake);
  taken = 1;
  redrawWanted = 1;
}

void GiveBack() {
  if (!taken) return;
  taken = 0;
  WriteRaw(kGiveBack);
  tcsetattr(fd, TCSADRAIN, &saved);
}

void Install(int number, void (*handler)(int, siginfo_t*, void*), struct sigaction* old) {
  struct sigaction action {};
  action.sa_sigaction = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  sigaction(number, &action, old);
}

// Hands the signal to the handler that was there before ours.
void PassOn(int number, siginfo_t* info, void* context) {
  const struct sigaction& old = previous[number];
  if (old.sa_flags & SA_SIGINFO) {
    old.sa_sigaction(number, info, context);
  } else if (old.sa_handler == SIG_DFL) {
    sigaction(number, &old, nullptr);
    raise(number);
  } else if (old.sa_handler != SIG_IGN) {
    old.sa_handler(number);
  }
}

// Ending the run: the picture is the program's no more, whatever the old handler does next.
void OnEnd(int number, siginfo_t* info, void* context) {
  int error = errno;
  GiveBack();
  PassOn(number, info, context);
  errno = error;
}

// A crash: the terminal back first, then the old handler meets the signal again.
void OnFatal(int number, siginfo_t* info, void*) {
  GiveBack();
  sigaction(number, &previous[number], nullptr);
  bool fault = number == SIGSEGV || number == SIGBUS || number == SIGFPE || number == SIGILL;
  if (!fault || (info && info->si_code <= 0)) raise(number);  // sent, not caused: returning would lose it
}

void OnOwn(int number, siginfo_t*, void*) {
  int error = errno;
  if (number == SIGTSTP) {
    GiveBack();
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigaction(SIGTSTP, &stop, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(SIGTSTP);  // stops here; SIGCONT takes the terminal again
    Install(SIGTSTP, OnOwn, nullptr);
  } else if (number == SIGCONT) {
    Take();
  } else {
    redrawWanted = 1;
  }
  errno = error;
}

}  // namespace

bool Open() {
  fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  if (tcgetattr(fd, &saved) != 0) {
    close(fd);
    fd = -1;
    return false;
  }
  raw = saved;
  raw.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~tcflag_t(OPOST);
  raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | IEXTEN);  // ISIG stays: Ctrl+C, Ctrl+Z
  raw.c_cflag = (raw.c_cflag & ~tcflag_t(CSIZE | PARENB)) | CS8;
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;  // Ctrl+\ is a key here, not a core dump
  for (int number : kEndSignals) Install(number, OnEnd, &previous[number]);
  for (int number : kFatalSignals) Install(number, OnFatal, &previous[number]);
  for (int number : kOwnSignals) Install(number, OnOwn, &previous[number]);
  Take();
  return true;
}

void Close(std::string_view epilogue) {
  if (fd < 0) return;
  GiveBack();
  for (int number : kOwnSignals) sigaction(number, &previous[number], nullptr);
  for (int number : kFatalSignals) sigaction(number, &previous[number], nullptr);
  for (int number : kEndSignals) sigaction(number, &previous[number], nullptr);
  WriteRaw(epilogue);
  close(fd);
  fd = -1;
}

void Write(std::string_view bytes) {
  if (taken) WriteRaw(bytes);
}

bool Read(std::string& bytes) {
  pollfd ready{fd, POLLIN, 0};
  if (poll(&ready, 1, 0) <= 0) return true;
  if (ready.revents & (POLLHUP | POLLERR | POLLNVAL)) return false;
  char buffer[4096];
  ssize_t got = read(fd, buffer, sizeof buffer);
  if (got > 0) bytes.append(buffer, size_t(got));
  return got > 0 || (got < 0 && (errno == EINTR || errno == EAGAIN));
}

void WaitForInput(int milliseconds) {
  pollfd ready{fd, POLLIN, 0};
  poll(&ready, 1, milliseconds);
}

TerminalSize Size() {
  winsize size{};
  TerminalSize terminal;
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return terminal;
  return {size.ws_col, size.ws_row, size.ws_xpixel, size.ws_ypixel};
}

bool TakeRedraw() {
  if (!redrawWanted) return false;
  redrawWanted = 0;
  return true;
}

}  // namespace tty::session
