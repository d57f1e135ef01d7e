/*
 * Loads libzip at run time and offers its functions as a table of pointers. The first call of Zip
 * runs Load, which opens the library and has Find fill the table symbol by symbol; later calls
 * return the same result, also when it is null, so a failed load is not tried again.
 */
#include "platform/dos/detail/zip_library.h"

#include <dlfcn.h>

namespace dos {
namespace {

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// Loaded once and kept, as archives opened from it may live until the program ends.
const ZipLibrary* Load() {
  // RTLD_NOW makes unresolved symbols fail here rather than in the middle of a later call.
  void* library = dlopen(BRISEN_ZIP_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (!library) return nullptr;
  static ZipLibrary zip;
  // The chain stops at the first missing function, and the table is given out only when complete,
  // so callers need not check single pointers.
  bool found = Find(library, "zip_compression_method_supported", zip.compression_method_supported) &&
               Find(library, "zip_discard", zip.discard) && Find(library, "zip_error_fini", zip.error_fini) &&
               Find(library, "zip_error_init", zip.error_init) && Find(library, "zip_error_set", zip.error_set) &&
               Find(library, "zip_error_to_data", zip.error_to_data) && Find(library, "zip_fclose", zip.fclose) &&
               Find(library, "zip_fopen_index", zip.fopen_index) && Find(library, "zip_fread", zip.fread) &&
               Find(library, "zip_get_num_entries", zip.get_num_entries) &&
               Find(library, "zip_open_from_source", zip.open_from_source) &&
               Find(library, "zip_source_free", zip.source_free) &&
               Find(library, "zip_source_function_create", zip.source_function_create) &&
               Find(library, "zip_source_seek_compute_offset", zip.source_seek_compute_offset) &&
               Find(library, "zip_stat_index", zip.stat_index) && Find(library, "zip_stat_init", zip.stat_init);
  return found ? &zip : nullptr;
}

}  // namespace

const ZipLibrary* Zip() {
  static const ZipLibrary* zip = Load();
  return zip;
}

}  // namespace dos
