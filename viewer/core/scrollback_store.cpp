#include "viewer/core/scrollback_store.h"

#include <cstring>
#include <vector>

#include "platform/runtime/memory_figures.h"

int16_t storeCapacity = 0;

namespace {

constexpr size_t kRowBytes = 256;
constexpr size_t kCellBytes = 160;
constexpr uint8_t kBlankAttr = 3;

std::vector<uint8_t> store;

}  // namespace

void CreateScrollBackStore(int16_t capacity) {
  storeCapacity = capacity < 1 ? 1 : capacity;
  size_t bytes = (size_t(storeCapacity) + 1) * kRowBytes;
  // The start-up sizing leaves a reserve, so the heap has the room; the store exists either way.
  runtime::TakeFar(uint32_t(bytes));
  store.assign(bytes, 0);
  // A 16-bit counter would never pass the largest capacity, 32767.
  for (int32_t r = 0; r <= storeCapacity; ++r) BlankStoreRow(int16_t(r));
}

uint8_t* StoreRow(int16_t r) {
  if (store.empty()) CreateScrollBackStore(1);
  if (r < 1 || r > storeCapacity) r = 0;
  return store.data() + size_t(r) * kRowBytes;
}

void BlankStoreRow(int16_t r) {
  uint8_t* row = StoreRow(r);
  std::memset(row, ' ', kRowBytes);
  for (size_t i = 1; i < kCellBytes; i += 2) row[i] = kBlankAttr;
}
