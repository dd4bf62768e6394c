#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/OnDemandLibrary.h"

using namespace voxelle;

namespace {

using Cosine = double (*)(double);

struct Case {
  const char* what;
  std::vector<std::string> names;
  const char* symbol;
  bool found;
  const char* errorNames;  // for a miss: what the error must name
};

// The mixer and the web library are had this way: a name that is not
// there is passed over for the next, and a miss says what was missing.
TEST(OnDemandLibrary, FindsTheFirstLibraryThatOpensAndSaysWhatIsMissing) {
  const Case cases[] = {
      {"the library is there", {"libm.so.6"}, "cos", true, ""},
      {"the first name is not", {"libvoxelle-not-here.so.1", "libm.so.6"}, "cos", true, ""},
      {"no name is there", {"libvoxelle-not-here.so.1"}, "cos", false, "libvoxelle-not-here.so.1"},
      {"the symbol is not", {"libm.so.6"}, "voxelle_not_a_function", false, "voxelle_not_a_function"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OnDemandLibrary library(c.names);
    void* address = library.Find(c.symbol);
    EXPECT_EQ(address != nullptr, c.found);
    if (c.found) {
      EXPECT_DOUBLE_EQ(reinterpret_cast<Cosine>(address)(0.0), 1.0);
    } else {
      EXPECT_NE(library.error().find(c.errorNames), std::string::npos) << library.error();
    }
  }
}

// The first call may come from the audio worker while a request's worker
// makes another: the library is opened once and both get the same function.
TEST(OnDemandLibrary, ThreadsAskingAtOnceAllGetTheSameFunction) {
  OnDemandLibrary library({"libm.so.6"});
  std::vector<void*> found(8, nullptr);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < found.size(); ++i)
    threads.emplace_back([&library, &found, i] { found[i] = library.Find("cos"); });
  for (auto& t : threads) t.join();
  ASSERT_NE(found[0], nullptr);
  for (void* f : found) EXPECT_EQ(f, found[0]);
}

}  // namespace
