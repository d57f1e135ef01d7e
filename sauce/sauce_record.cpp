// sauce_record FILE TITLE AUTHOR GROUP DATE: puts the end-of-file byte and a 128-byte SAUCE
// description record behind FILE (a delivered program). A record already there is replaced, so
// running it again after a rebuild or an install leaves one record. Exit status 2 on bad fields.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace {

constexpr uint8_t kEndOfFile = 0x1A;
constexpr size_t kRecordBytes = 128;
constexpr std::string_view kSignature = "SAUCE00";
// Data type "Executable", file type 0: any program.
constexpr uint8_t kDataType = 8, kFileType = 0;

struct Field {
  const char* name;
  std::string_view text;
  size_t width;
};

// Text fields are padded with blanks to their width.
bool PutText(std::string& record, const Field& field) {
  if (field.text.size() > field.width) {
    std::fprintf(stderr, "sauce_record: the %s is longer than %zu characters\n", field.name, field.width);
    return false;
  }
  record += field.text;
  record.append(field.width - field.text.size(), ' ');
  return true;
}

bool IsDate(std::string_view date) {
  if (date.size() != 8) return false;
  for (char c : date)
    if (c < '0' || c > '9') return false;
  return true;
}

// The size of the image in front of a record this tool put there earlier, else the whole size.
uintmax_t ImageSize(const std::filesystem::path& path, uintmax_t size) {
  if (size < kRecordBytes + 1) return size;
  std::ifstream in(path, std::ios::binary);
  char tail[kRecordBytes + 1];
  in.seekg(std::streamoff(size - sizeof tail));
  if (!in.read(tail, sizeof tail)) return size;
  bool stamped = uint8_t(tail[0]) == kEndOfFile && std::string_view(tail + 1, kSignature.size()) == kSignature;
  return stamped ? size - sizeof tail : size;
}

void PutLittleEndian32(std::string& record, uintmax_t value) {
  for (int i = 0; i < 4; ++i) record += char((value >> (8 * i)) & 0xFF);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s FILE TITLE AUTHOR GROUP CCYYMMDD\n", argv[0]);
    return 2;
  }
  const std::filesystem::path path = argv[1];
  if (!IsDate(argv[5])) {
    std::fprintf(stderr, "sauce_record: the date must be CCYYMMDD, not '%s'\n", argv[5]);
    return 2;
  }
  std::string record(kSignature);
  for (const Field& field : {Field{"title", argv[2], 35}, Field{"author", argv[3], 20}, Field{"group", argv[4], 20}})
    if (!PutText(record, field)) return 2;
  record += argv[5];

  std::error_code error;
  uintmax_t size = std::filesystem::file_size(path, error);
  if (error) {
    std::fprintf(stderr, "sauce_record: %s: %s\n", argv[1], error.message().c_str());
    return 1;
  }
  uintmax_t image = ImageSize(path, size);
  PutLittleEndian32(record, image);
  record += char(kDataType);
  record += char(kFileType);
  record.append(kRecordBytes - record.size(), '\0');  // TInfo1-4, comments, flags, TInfoS: none

  if (image != size) std::filesystem::resize_file(path, image, error);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out.put(char(kEndOfFile));
  out.write(record.data(), std::streamsize(record.size()));
  if (error || !out.flush()) {
    std::fprintf(stderr, "sauce_record: %s: cannot write the record\n", argv[1]);
    return 1;
  }
  return 0;
}
