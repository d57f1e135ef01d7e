// Runs a program as a job-control shell runs a foreground job: in a process group of its own that
// holds the terminal, with the shell's process group beside it in the session. Only such a group
// is really stopped by Ctrl+Z (the kernel lets an orphaned one, as a tmux pane's shell makes it,
// run on); a shell without job control leaves the terminal to it after the stop, as `fg` would.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  int terminal = open("/dev/tty", O_RDWR | O_CLOEXEC);
  if (terminal < 0 || setpgid(0, 0) != 0) return 126;
  std::signal(SIGTTOU, SIG_IGN);  // a background group may take the terminal only so
  if (tcsetpgrp(terminal, getpgrp()) != 0) return 126;
  std::signal(SIGTTOU, SIG_DFL);
  execv(argv[1], argv + 1);
  return 127;
}
