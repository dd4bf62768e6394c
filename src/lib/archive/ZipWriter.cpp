/*
 * Builds a zip archive in a growing libzip memory buffer and returns its bytes as a string. Finish
 * adds the collected entries in order, lets zip_close do the actual writing, then reads the buffer
 * back. Since it is const and starts from a new buffer, it leaves the entries as they were.
 */
#include "lib/archive/ZipWriter.h"

#include <zip.h>

namespace voxelle {

namespace {
constexpr time_t kFixedTime = 1577836800;  // 2020-01-01, for reproducible archives

std::string ZipErrorText(zip_error_t* error) { return zip_error_strerror(error); }
}  // namespace

PackageResult<std::string> ZipWriter::Finish() const {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (buffer == nullptr) return PackageResult<std::string>::Fail("zip: " + ZipErrorText(&error));
  // The archive owns one reference and drops it when closed or discarded; this extra one keeps the
  // buffer alive and must be freed separately.
  zip_source_keep(buffer);  // still read after zip_close
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (archive == nullptr) {
    zip_source_free(buffer);
    auto r = PackageResult<std::string>::Fail("zip: " + ZipErrorText(&error));
    zip_error_fini(&error);
    return r;
  }
  std::string failure;
  for (const auto& e : entries_) {
    // libzip reads the bytes at zip_close; entries_ outlives that.
    zip_source_t* data = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
    const zip_int64_t index = data ? zip_file_add(archive, e.name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      // libzip takes over data only when the add succeeds.
      if (data) zip_source_free(data);
      failure = "zip: cannot add " + e.name + ": " + zip_strerror(archive);
      break;
    }
    const auto i = zip_uint64_t(index);
    zip_set_file_compression(archive, i, e.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 9);
    zip_file_set_mtime(archive, i, kFixedTime, 0);
    // The mode goes in the upper 16 bits, where ZipReader looks for it: 0100644 is 0x81A4 and is
    // stored as 0x81A40000.
    zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX, zip_uint32_t(e.unixMode) << 16);
  }
  if (!failure.empty()) {
    zip_discard(archive);
    zip_source_free(buffer);
    return PackageResult<std::string>::Fail(failure);
  }
  if (zip_close(archive) != 0) {
    failure = std::string("zip: ") + zip_strerror(archive);
    // A failed zip_close leaves the archive open, so it still has to be discarded.
    zip_discard(archive);
    zip_source_free(buffer);
    return PackageResult<std::string>::Fail(failure);
  }
  std::string out;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_source_stat(buffer, &st) == 0 && zip_source_open(buffer) == 0) {
    out.resize(std::size_t(st.size));
    const zip_int64_t n = zip_source_read(buffer, out.data(), st.size);
    zip_source_close(buffer);
    // A short read is an error too, since out was already sized to the full length.
    if (n < 0 || zip_uint64_t(n) != st.size) failure = "zip: cannot read the built archive";
  } else {
    failure = "zip: cannot read the built archive";
  }
  zip_source_free(buffer);
  if (!failure.empty()) return PackageResult<std::string>::Fail(failure);
  return out;
}

}  // namespace voxelle
