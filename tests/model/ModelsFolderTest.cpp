#include "support/TestSupport.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace vek {
namespace {

// Sets (or, for null, removes) an environment variable for the life of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// A run without the models must not pass silently: the test that needs them fails unless
// the variable allows the skip.
TEST(ModelsFolder, AMissingFolderFailsTheTestUnlessSkippingIsAllowed) {
    test::TempDir dir;
    const std::string absent = (dir.path() / "absent").string();
    const ScopedEnv models("VEK_MODELS_DIR", absent.c_str());
    for (const char* value : {static_cast<const char*>(nullptr), "", "0", "yes"}) {
        const ScopedEnv allow(test::ALLOW_MISSING_MODELS, value);
        bool found = true;
        EXPECT_NONFATAL_FAILURE(found = test::haveModels(), "VEK_ALLOW_MISSING_MODELS=1");
        EXPECT_FALSE(found) << (value ? value : "unset");
    }
    {
        const ScopedEnv allow(test::ALLOW_MISSING_MODELS, "1");
        EXPECT_FALSE(test::haveModels());
    }
    const ScopedEnv present("VEK_MODELS_DIR", dir.path().c_str());
    EXPECT_TRUE(test::haveModels());
}

} // namespace
} // namespace vek
