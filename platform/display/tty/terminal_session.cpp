#include "platform/display/tty/detail/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/pc/ending_signals.h"

namespace tty::session {
namespace {

// Alternate screen, no line wrap, cursor off, mouse buttons and motion in SGR form; given back in
// the reverse order, and then the terminal's own title, which taking it saved once.
constexpr std::string_view kSaveTitle = "\x1b[22;0t";
constexpr std::string_view kTake = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[?1000h\x1b[?1003h\x1b[?1006h";
constexpr std::string_view kGiveBack =
    "\x1b[?1006l\x1b[?1003l\x1b[?1000l\x1b[0m\x1b[?25h\x1b[?7h\x1b[?1049l\x1b[23;0t";

// Signal handlers reach this state; they use only async-signal-safe calls.
int fd = -1;
termios saved, raw;
volatile std::sig_atomic_t taken = 0;  // our modes are on
volatile std::sig_atomic_t redrawWanted = 0;
volatile std::sig_atomic_t gone = 0;       // a write found the terminal hung up
volatile std::sig_atomic_t continued = 0;  // a SIGCONT was let in, or reached a thread that lets it in
struct sigaction previous[NSIG];
bool replaced[NSIG];

// Ctrl+Z (SIGTSTP) and SIGCONT are kept blocked and followed in the program's own flow (see
// FollowJobControl); a signal fd wakes its waits when one comes.
sigset_t jobSignals, maskBefore;
int jobSignalFd = -1;

void WriteRaw(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EIO) gone = 1;
    if (written <= 0) return;  // nothing more can be shown
    bytes.remove_prefix(size_t(written));
  }
}

void Take() {
  tcsetattr(fd, TCSADRAIN, &raw);
  if (!taken) WriteRaw(kSaveTitle);  // a resume while taken (a storm of Ctrl+Z) saves it no second time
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

void OnResize(int, siginfo_t*, void*) { redrawWanted = 1; }

// Also what makes the wait in FollowJobControl return as soon as the process is continued.
void OnContinue(int, siginfo_t*, void*) { continued = 1; }

void Replace(int number, void (*handler)(int, siginfo_t*, void*)) {
  Install(number, handler, &previous[number]);
  replaced[number] = true;
}

bool Pending(int number) {
  sigset_t pending;
  return sigpending(&pending) == 0 && sigismember(&pending, number) == 1;
}

bool Consume(int number) {
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, number);
  timespec now{};
  return sigtimedwait(&one, nullptr, &now) == number;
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
  // A request to end that the process ignores (SIGHUP under nohup) leaves the terminal as it is.
  for (int number : pc::EndRequestSignals())
    if (!pc::ActionIs(number, SIG_IGN)) Replace(number, OnEnd);
  for (int number : pc::CrashSignals()) Replace(number, OnFatal);
  Replace(SIGWINCH, OnResize);
  Replace(SIGCONT, OnContinue);
  // Blocked before any thread starts (the sound's), so that every thread leaves them to the flow.
  sigemptyset(&jobSignals);
  sigaddset(&jobSignals, SIGCONT);
  if (pc::ActionIs(SIGTSTP, SIG_DFL)) sigaddset(&jobSignals, SIGTSTP);
  pthread_sigmask(SIG_BLOCK, &jobSignals, &maskBefore);
  jobSignalFd = signalfd(-1, &jobSignals, SFD_NONBLOCK | SFD_CLOEXEC);
  Take();
  return true;
}

void Close(std::string_view epilogue) {
  if (fd < 0) return;
  GiveBack();
  for (int number = 1; number < NSIG; ++number) {
    if (replaced[number]) sigaction(number, &previous[number], nullptr);
    replaced[number] = false;
  }
  WriteRaw(epilogue);
  if (jobSignalFd >= 0) close(jobSignalFd);
  jobSignalFd = -1;
  pthread_sigmask(SIG_SETMASK, &maskBefore, nullptr);  // a Ctrl+Z that came meanwhile stops it now
  close(fd);
  fd = -1;
  gone = 0;
}

void Write(std::string_view bytes) {
  if (taken) WriteRaw(bytes);
}

bool Read(std::string& bytes) {
  if (gone) return false;
  pollfd ready{fd, POLLIN, 0};
  if (poll(&ready, 1, 0) <= 0) return true;
  if (ready.revents & (POLLHUP | POLLERR | POLLNVAL)) return false;
  char buffer[4096];
  ssize_t got = read(fd, buffer, sizeof buffer);
  if (got > 0) bytes.append(buffer, size_t(got));
  return got > 0 || (got < 0 && (errno == EINTR || errno == EAGAIN));
}

void WaitForInput(int milliseconds) {
  pollfd ready[] = {{fd, POLLIN, 0}, {jobSignalFd, POLLIN, 0}};
  poll(ready, jobSignalFd >= 0 ? 2 : 1, milliseconds);
}

// A SIGTSTP waits blocked until the flow comes here; only then is the terminal given back and
// the signal let in to stop the process. A SIGCONT sent after it withdraws it while it waits, so
// the process stops on the user's own SIGTSTP or not at all, and a storm of Ctrl+Z and resumes
// that ends on a resume always leaves it running. The terminal is taken again at a SIGCONT
// only: where the kernel does not stop the process (an orphaned process group) it runs on
// unseen until one comes.
void FollowJobControl() {
  if (sigismember(&jobSignals, SIGTSTP) == 1 && Pending(SIGTSTP)) {
    GiveBack();
    sigset_t letIn = maskBefore;
    sigdelset(&letIn, SIGTSTP);
    sigdelset(&letIn, SIGCONT);
    // Stops in here; the SIGCONT that resumes it ends the wait. The time limit covers a stop that
    // does not come and a SIGCONT taken by another thread.
    timespec patience{0, 20'000'000};
    while (Pending(SIGTSTP)) ppoll(nullptr, 0, &patience, &letIn);
  }
  bool resumed = Consume(SIGCONT);
  if (continued) {
    continued = 0;
    resumed = true;
  }
  if (resumed) Take();  // the modes again (a shell resets them) and a picture drawn anew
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
