#include "fuzz/fuzz_machine.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/bios/key_names.h"
#include "platform/pc/host.h"
#include "platform/run/run.h"

namespace fuzz {
namespace {

class KeyFeeder final : public host::Display {
 public:
  explicit KeyFeeder(std::deque<bios::Key> keys) : keys_(std::move(keys)) {}
  void Present(const vga::Frame&) override {}
  void Pump() override {}
  bool HasPointer() const override { return false; }
  bool WantsFrames() const override { return false; }
  void InputStarved() override {
    if (keys_.empty()) return bios::PushKey(*bios::KeyByName("Enter"));
    bios::PushKey(keys_.front());
    keys_.pop_front();
  }

 private:
  std::deque<bios::Key> keys_;
};

// Every input maps the folder's ancestors afresh, so it lies in the build folder, whose ancestors
// hold few entries, rather than in the shared temporary folder, which may hold thousands.
struct ScratchFolder {
  std::string path = BRISEN_FUZZ_SCRATCH "/" + std::to_string(getpid());
  ScratchFolder() { std::filesystem::create_directories(path); }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

const std::string& ScratchDir() {
  static const ScratchFolder folder;
  return folder.path;
}

void WriteInput(const std::string& name, const uint8_t* data, size_t size) {
  std::ofstream file(ScratchDir() + "/" + name, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

void Run(const std::function<void()>& program, std::deque<bios::Key> keys) {
  pc::Config config;
  config.virtualTime = true;
  config.hostStartDir = ScratchDir();
  KeyFeeder display(std::move(keys));
  run::RunOn(display, config, program);
}

}  // namespace fuzz
