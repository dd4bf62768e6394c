/*
 * Opens a zip archive from bytes in memory and decompresses its entries under a caller's size cap.
 * Open copies the metadata of each entry into entries_ in archive order, so a position in entries_
 * is also the libzip index that Read uses. A single unreadable entry makes Open fail as a whole.
 * The reader owns the libzip handle, and failures come back as PackageResult values carrying
 * libzip's text.
 */
#include "lib/archive/ZipReader.h"

#include <sys/stat.h>
#include <zip.h>

#include <utility>

namespace voxelle {

namespace {
constexpr zip_uint32_t kDosDirectory = 0x10;

// Attributes that cannot be read count as not regular. For Unix entries the file mode sits in the
// upper 16 bits: mode 0100644 gives type S_IFREG and passes, while a symlink's 0120777 is refused.
// A mode without type bits passes too.
bool IsRegular(zip_t* archive, zip_uint64_t index, const std::string& name) {
  if (!name.empty() && name.back() == '/') return false;
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0) return false;
  if (opsys == ZIP_OPSYS_UNIX) {
    const zip_uint32_t type = (attributes >> 16) & S_IFMT;
    return type == 0 || type == S_IFREG;  // links, directories, devices are refused
  }
  return (attributes & kDosDirectory) == 0;
}
}  // namespace

ZipReader::ZipReader(zip* archive) : archive_(archive) {}

// Leaves the source with a null handle and no entries, so its destructor discards nothing.
ZipReader::ZipReader(ZipReader&& o) noexcept
    : archive_(std::exchange(o.archive_, nullptr)), entries_(std::move(o.entries_)) {}

ZipReader::~ZipReader() {
  if (archive_) zip_discard(archive_);  // read-only: also frees the source
}

PackageResult<ZipReader> ZipReader::Open(std::string_view bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  // ZIP_CHECKCONS makes libzip refuse archives whose headers disagree.
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
  if (archive == nullptr) {
    const std::string text = zip_error_strerror(&error);
    // A failed open does not take over the source, so it is freed here, after the error text was
    // copied.
    if (source) zip_source_free(source);
    zip_error_fini(&error);
    return PackageResult<ZipReader>::Fail("not a zip archive (" + text + ")");
  }
  // From here on the reader owns the handle, so the early return in the loop releases it too.
  ZipReader reader(archive);
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = zip_uint64_t(i);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE) ||
        !(st.valid & ZIP_STAT_COMP_SIZE)) {
      return PackageResult<ZipReader>::Fail("unreadable entry " + std::to_string(i));
    }
    Info info;
    info.name = st.name;
    info.size = st.size;
    info.compressedSize = st.comp_size;
    info.stored = (st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method == ZIP_CM_STORE;
    info.deflated = (st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method == ZIP_CM_DEFLATE;
    // An entry whose encryption method is not reported counts as encrypted.
    info.encrypted = !(st.valid & ZIP_STAT_ENCRYPTION_METHOD) || st.encryption_method != ZIP_EM_NONE;
    info.regularFile = IsRegular(archive, index, info.name);
    reader.entries_.push_back(std::move(info));
  }
  return PackageResult<ZipReader>(std::move(reader));
}

PackageResult<std::string> ZipReader::Read(std::size_t index, std::size_t maxBytes) const {
  if (index >= entries_.size()) return PackageResult<std::string>::Fail("no entry " + std::to_string(index));
  const std::string& name = entries_[index].name;
  zip_file_t* file = zip_fopen_index(archive_, index, 0);
  if (file == nullptr) return PackageResult<std::string>::Fail(name + ": " + zip_strerror(archive_));
  std::string out;
  char block[16384];
  for (;;) {
    const zip_int64_t n = zip_fread(file, block, sizeof block);
    if (n < 0) {
      const std::string text = zip_file_strerror(file);
      zip_fclose(file);
      return PackageResult<std::string>::Fail(name + ": " + text);
    }
    if (n == 0) break;
    // Tested before appending, so out never exceeds the cap. With maxBytes 20000, one full block
    // of 16384 fits and a second full one is refused.
    if (out.size() + std::size_t(n) > maxBytes) {
      zip_fclose(file);
      return PackageResult<std::string>::Fail(name + ": larger than " + std::to_string(maxBytes) + " bytes");
    }
    out.append(block, std::size_t(n));
  }
  // Closing checks the CRC of what was read.
  if (const int rc = zip_fclose(file); rc != 0) {
    return PackageResult<std::string>::Fail(name + ": " + zip_error_strerror(zip_get_error(archive_)) +
                                            " (code " + std::to_string(rc) + ")");
  }
  return out;
}

}  // namespace voxelle
