#pragma once
// The open-file table behind Open/Read/Seek/Close: host descriptors opened read-only.
namespace dos {

void CloseAllFiles();

}  // namespace dos
