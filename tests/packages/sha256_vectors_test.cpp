// The published SHA-256 test vectors and every padding boundary (55/56 bytes:
// one block or two; 63/64/65: a whole block and past it). Built twice: against
// the OpenSSL digest and against the standard-library one the browser uses.
#include <gtest/gtest.h>

#include <string>

#include "lib/archive/Sha256.h"

// Each build names its own suite, so the two runs stay apart in CTest.
#ifndef VOXELLE_SHA256_SUITE
#define VOXELLE_SHA256_SUITE Sha256OpenSsl
#endif

namespace voxelle {
namespace {

struct Vector {
  std::string input;
  const char* digest;
};

TEST(VOXELLE_SHA256_SUITE, KnownDigests) {
  const Vector vectors[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(65, 'a'), "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Vector& v : vectors) EXPECT_EQ(Sha256Hex(v.input), v.digest) << v.input.size() << " bytes";
}

}  // namespace
}  // namespace voxelle
