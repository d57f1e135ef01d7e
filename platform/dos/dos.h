#pragma once
// DOS on the host file system. Drive C: is the host's root directory; every host name has a DOS
// name (a valid 8.3 name upper-cased, anything else a unique NAME~N.EXT), and paths are DOS
// paths ("C:\ART\LOGO.ANS", "..\X.ANS", "\bri-view.dsc"), matched without regard to case.
// Only directories and regular files exist for DOS; files open read-only. A ZIP file is a pack,
// shown as a directory of its members (see pack_folders.h), read-only like the rest.
#include <cstdint>
#include <string>

namespace dos {

// File attributes as find first/next reports and matches them.
constexpr uint8_t kReadOnly = 0x01;
constexpr uint8_t kHidden = 0x02;      // host names that begin with a dot
constexpr uint8_t kSystem = 0x04;
constexpr uint8_t kVolumeLabel = 0x08;
constexpr uint8_t kDirectory = 0x10;
constexpr uint8_t kArchive = 0x20;

// The 43-byte find-data area (disk transfer area) of the published layout.
#pragma pack(push, 1)
struct FindData {
  uint8_t reserved[21];  // the search's own state
  uint8_t attribute;     // offset 21
  uint16_t time;         // offset 22
  uint16_t date;         // offset 24
  uint32_t size;         // offset 26
  char name[13];         // offset 30, zero-terminated
};
#pragma pack(pop)
static_assert(sizeof(FindData) == 43);

// DOS error codes the calls return (0 = success).
constexpr uint16_t kInvalidFunction = 1;  // a seek origin other than 0-2, or a seek before the start or past FFFFFFFFh
constexpr uint16_t kFileNotFound = 2;
constexpr uint16_t kPathNotFound = 3;
constexpr uint16_t kTooManyOpenFiles = 4;
constexpr uint16_t kAccessDenied = 5;      // also a file too large for DOS (more than FFFFFFFFh bytes)
constexpr uint16_t kInvalidHandle = 6;
constexpr uint16_t kNoMoreFiles = 18;

void SetDta(FindData* dta);                                    // 1Ah
uint16_t FindFirst(const char* mask, uint16_t attributes);     // 4Eh, into the DTA
uint16_t FindNext();                                           // 4Fh

uint8_t CurrentDrive();                                        // 19h: 0 = A:, 2 = C:
std::string CurrentDirectory();                                // 47h: "ART\SUB", no drive, no leading "\"
uint16_t ChangeDirectory(const std::string& path);             // 3Bh

// 3Dh/3Fh/42h/3Eh. Handles count from 5 as under DOS.
uint16_t Open(const std::string& path, uint16_t* handle);
uint16_t Read(uint16_t handle, void* buffer, uint16_t count, uint16_t* bytesRead);
uint16_t Seek(uint16_t handle, int32_t offset, int origin, uint32_t* position);  // origin 0 start, 1 here, 2 end
uint16_t Close(uint16_t handle);

uint16_t Version();                                            // 30h: AL major, AH minor
uint32_t GetInterruptVector(uint8_t number);                   // 35h: segment << 16 | offset

// The DOS name of the file the program was asked to start on, in the start directory; "" = none.
std::string StartFile();

// A fresh DOS: current directory from the host directory given ("" = the process's), and the
// host name of the file in it to start on ("" = none).
void Reset(const std::string& hostStartDir, const std::string& hostStartFile = "");

}  // namespace dos
