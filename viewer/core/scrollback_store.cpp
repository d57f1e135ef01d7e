#include "viewer/core/scrollback_store.h"

#include <cstring>

#include "platform/runtime/memory_figures.h"

ScrollBackStore scrollBackStore;

namespace {

constexpr size_t kRowBytes = 256;
constexpr size_t kCellBytes = 160;
constexpr uint8_t kBlankAttr = 3;

}  // namespace

void CreateScrollBackStore(int16_t capacity) {
  scrollBackStore.storeCapacity = capacity < 1 ? 1 : capacity;
  size_t bytes = (size_t(scrollBackStore.storeCapacity) + 1) * kRowBytes;
  // The start-up sizing leaves a reserve, so the heap has the room; the store exists either way.
  runtime::TakeFar(uint32_t(bytes));
  scrollBackStore.rows.assign(bytes, 0);
  // A 16-bit counter would never pass the largest capacity, 32767.
  for (int32_t r = 0; r <= scrollBackStore.storeCapacity; ++r) BlankStoreRow(int16_t(r));
}

uint8_t* StoreRow(int16_t r) {
  if (scrollBackStore.rows.empty()) CreateScrollBackStore(1);
  if (r < 1 || r > scrollBackStore.storeCapacity) r = 0;
  return scrollBackStore.rows.data() + size_t(r) * kRowBytes;
}

void BlankStoreRow(int16_t r) {
  uint8_t* row = StoreRow(r);
  std::memset(row, ' ', kRowBytes);
  for (size_t i = 1; i < kCellBytes; i += 2) row[i] = kBlankAttr;
}
