// libzip's and libcrypto's functions as the world packages call them,
// passing on to the library opened at the first call: the zip library and
// the digest library it pulls in load only in a run that reads or writes a
// package. Without them every archive fails to open, as a damaged one does,
// and the digest is empty (so no package checks out).
#include <openssl/evp.h>
// Declared without libzip's own (default) visibility, so the definitions
// here can stay hidden.
#define ZIP_STATIC
#include <zip.h>

#include "engine/core/OnDemandLibrary.h"

namespace {
voxelle::OnDemandLibrary zipLibrary({"libzip.so.4", "libzip.so.5"});
voxelle::OnDemandLibrary cryptoLibrary({"libcrypto.so.3"});
constexpr const char* kNoZip = "no zip library";
}  // namespace

VOXELLE_ON_DEMAND(zipLibrary, int, zip_close, (zip_t* a), (a), -1)
VOXELLE_ON_DEMAND(zipLibrary, void, zip_discard, (zip_t* a), (a), )
VOXELLE_ON_DEMAND(zipLibrary, void, zip_error_fini, (zip_error_t* a), (a), )
VOXELLE_ON_DEMAND(zipLibrary, void, zip_error_init, (zip_error_t* a), (a), )
VOXELLE_ON_DEMAND(zipLibrary, const char*, zip_error_strerror, (zip_error_t* a), (a), kNoZip)
VOXELLE_ON_DEMAND(zipLibrary, int, zip_fclose, (zip_file_t* a), (a), -1)
VOXELLE_ON_DEMAND(zipLibrary, zip_int64_t, zip_file_add, (zip_t* a, const char* b, zip_source_t* c, zip_flags_t d), (a, b, c, d), -1)
VOXELLE_ON_DEMAND(zipLibrary, int, zip_file_get_external_attributes, (zip_t* a, zip_uint64_t b, zip_flags_t c, zip_uint8_t* d, zip_uint32_t* e), (a, b, c, d, e), -1)
VOXELLE_ON_DEMAND(zipLibrary, int, zip_file_set_external_attributes, (zip_t* a, zip_uint64_t b, zip_flags_t c, zip_uint8_t d, zip_uint32_t e), (a, b, c, d, e), -1)
VOXELLE_ON_DEMAND(zipLibrary, int, zip_file_set_mtime, (zip_t* a, zip_uint64_t b, time_t c, zip_flags_t d), (a, b, c, d), -1)
VOXELLE_ON_DEMAND(zipLibrary, const char*, zip_file_strerror, (zip_file_t* a), (a), kNoZip)
VOXELLE_ON_DEMAND(zipLibrary, zip_file_t*, zip_fopen_index, (zip_t* a, zip_uint64_t b, zip_flags_t c), (a, b, c), nullptr)
VOXELLE_ON_DEMAND(zipLibrary, zip_int64_t, zip_fread, (zip_file_t* a, void* b, zip_uint64_t c), (a, b, c), -1)
VOXELLE_ON_DEMAND(zipLibrary, zip_error_t*, zip_get_error, (zip_t* a), (a), nullptr)
VOXELLE_ON_DEMAND(zipLibrary, zip_int64_t, zip_get_num_entries, (zip_t* a, zip_flags_t b), (a, b), -1)
VOXELLE_ON_DEMAND(zipLibrary, zip_t*, zip_open_from_source, (zip_source_t* a, int b, zip_error_t* c), (a, b, c), nullptr)
VOXELLE_ON_DEMAND(zipLibrary, int, zip_set_file_compression, (zip_t* a, zip_uint64_t b, zip_int32_t c, zip_uint32_t d), (a, b, c, d), -1)
VOXELLE_ON_DEMAND(zipLibrary, zip_source_t*, zip_source_buffer, (zip_t* a, const void* b, zip_uint64_t c, int d), (a, b, c, d), nullptr)
VOXELLE_ON_DEMAND(zipLibrary, zip_source_t*, zip_source_buffer_create, (const void* a, zip_uint64_t b, int c, zip_error_t* d), (a, b, c, d), nullptr)
VOXELLE_ON_DEMAND(zipLibrary, int, zip_source_close, (zip_source_t* a), (a), -1)
VOXELLE_ON_DEMAND(zipLibrary, void, zip_source_free, (zip_source_t* a), (a), )
VOXELLE_ON_DEMAND(zipLibrary, void, zip_source_keep, (zip_source_t* a), (a), )
VOXELLE_ON_DEMAND(zipLibrary, int, zip_source_open, (zip_source_t* a), (a), -1)
VOXELLE_ON_DEMAND(zipLibrary, zip_int64_t, zip_source_read, (zip_source_t* a, void* b, zip_uint64_t c), (a, b, c), -1)
VOXELLE_ON_DEMAND(zipLibrary, int, zip_source_stat, (zip_source_t* a, zip_stat_t* b), (a, b), -1)
VOXELLE_ON_DEMAND(zipLibrary, int, zip_stat_index, (zip_t* a, zip_uint64_t b, zip_flags_t c, zip_stat_t* d), (a, b, c, d), -1)
VOXELLE_ON_DEMAND(zipLibrary, void, zip_stat_init, (zip_stat_t* a), (a), )
VOXELLE_ON_DEMAND(zipLibrary, const char*, zip_strerror, (zip_t* a), (a), kNoZip)

VOXELLE_ON_DEMAND(cryptoLibrary, const EVP_MD*, EVP_sha256, (void), (), nullptr)
VOXELLE_ON_DEMAND(cryptoLibrary, int, EVP_Digest,
                  (const void* data, size_t count, unsigned char* md, unsigned int* size, const EVP_MD* type, ENGINE* impl),
                  (data, count, md, size, type, impl), 0)
