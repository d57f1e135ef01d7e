/*
 * Packs bytes as a mix of literals and (value, count) pairs, with an escape byte that switches
 * between the two. PackRuns cuts the data into runs, works out the cheapest mode for each from the
 * back, writes them from the front, and unpacks the result as a test before returning it.
 */
#include "tools/modloader_art/run_packer.h"

#include <array>
#include <algorithm>

#include "modloader/unpack.h"

namespace modloader_art {
namespace {

struct Run {
  uint8_t value;
  size_t length;
};

std::vector<Run> RunsOf(const std::vector<uint8_t>& data, size_t count) {
  std::vector<Run> runs;
  for (size_t i = 0; i < count; ++i) {
    if (!runs.empty() && runs.back().value == data[i])
      ++runs.back().length;
    else
      runs.push_back({data[i], 1});
  }
  return runs;
}

// A count is one byte, so a run takes a pair for every 255 bytes or part of them: 255 bytes cost
// 2, 256 cost 4.
size_t RunModeBytes(size_t length) { return 2 * ((length + 254) / 255); }

int FreeValue(const std::vector<uint8_t>& data) {
  std::array<bool, 256> used{};
  for (uint8_t b : data) used[b] = true;
  for (int v = 255; v >= 0; --v)
    if (!used[size_t(v)]) return v;
  return -1;
}

}  // namespace

std::string PackRuns(const std::vector<uint8_t>& data) {
  // The last byte is not packed, so at least two are needed to leave something to pack. The upper
  // limit keeps the size within the uint16_t given to Unpack.
  if (data.size() < 2 || data.size() > 0xFFFF) return {};
  int escape = FreeValue(data);
  if (escape < 0) return {};
  const std::vector<Run> runs = RunsOf(data, data.size() - 1);

  // cost[i][m]: fewest bytes for runs i.. when the decoder is in mode m (0 literal, 1 runs).
  std::vector<std::array<size_t, 2>> cost(runs.size() + 1, {0, 0});
  std::vector<std::array<bool, 2>> switches(runs.size());
  // Goes backwards because each choice needs the cost of what follows. A run of 5 at the end costs
  // 5 as literals but 1 + 2 = 3 after a switch, so it switches; a tie stays in the current mode.
  for (size_t i = runs.size(); i-- > 0;) {
    for (int m = 0; m < 2; ++m) {
      size_t stay = (m == 0 ? runs[i].length : RunModeBytes(runs[i].length)) + cost[i + 1][m];
      size_t other = 1 + (m == 1 ? runs[i].length : RunModeBytes(runs[i].length)) + cost[i + 1][1 - m];
      switches[i][m] = other < stay;
      cost[i][m] = std::min(stay, other);
    }
  }

  std::string packed;
  int mode = 0;
  for (size_t i = 0; i < runs.size(); ++i) {
    if (switches[i][mode]) {
      packed += char(escape);
      mode = 1 - mode;
    }
    const Run& run = runs[i];
    if (mode == 0) {
      packed.append(run.length, char(run.value));
      continue;
    }
    for (size_t left = run.length; left > 0;) {
      size_t n = std::min<size_t>(left, 255);
      packed += char(run.value);
      packed += char(n);
      left -= n;
    }
  }
  if (packed.size() > 0xFFFF) return {};
  std::string resource{char(kPackedRuns), char(packed.size() & 0xFF), char(packed.size() >> 8), char(escape)};
  resource += packed;

  // The unpacker stops as soon as it has read as many bytes as the destination holds: check it
  // makes the data.
  std::vector<uint8_t> check(data.size(), 0);
  // Filled in by hand because Unpack leaves this byte alone; otherwise the comparison would fail
  // for nonzero last bytes.
  check.back() = data.back();
  Unpack(reinterpret_cast<const uint8_t*>(resource.data()), resource.size(), check.data(), uint16_t(data.size()));
  if (check != data) return {};
  return resource;
}

}  // namespace modloader_art
