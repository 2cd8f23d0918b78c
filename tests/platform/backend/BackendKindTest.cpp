// The start kind of a service: its own variable over the common one, and back to the common one when
// it names no kind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/graphics.h"

namespace {

using platform::BackendKind;

// Sets a variable (or unsets it) for the test's life and puts back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* was = std::getenv(name)) {
            previous_ = was;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

struct KindCase {
    const char* common;   // VESKARO_BACKEND
    const char* service;  // the clock's own variable
    BackendKind clock;
    BackendKind others;
};

class BackendKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(BackendKindTest, TheClockFollowsItsOwnVariableOverTheCommonOne) {
    const KindCase& c = GetParam();
    ScopedVariable common(platform::kBackendVariable, c.common);
    ScopedVariable own(platform::kClockBackendVariable, c.service);
    platform::ClockBackends().Reset();
    platform::GraphicsBackends().Reset();
    EXPECT_EQ(platform::ClockBackends().GetKind(), c.clock);
    EXPECT_EQ(platform::ClockBackends().IsStandIn(), c.clock == BackendKind::Null);
    EXPECT_EQ(platform::GraphicsBackends().GetKind(), c.others);
    EXPECT_EQ(platform::StartBackendKind(), c.others);
    // A choice made in code still wins over both.
    platform::ClockBackends().Choose(BackendKind::Real);
    EXPECT_EQ(platform::ClockBackends().GetKind(), BackendKind::Real);
    platform::ClockBackends().Reset();
}

INSTANTIATE_TEST_SUITE_P(Variables, BackendKindTest,
                         ::testing::Values(KindCase{"headless", "null", BackendKind::Null, BackendKind::Headless},
                                           KindCase{"headless", nullptr, BackendKind::Headless, BackendKind::Headless},
                                           KindCase{"null", "headless", BackendKind::Headless, BackendKind::Null},
                                           KindCase{"headless", "counting", BackendKind::Headless,
                                                    BackendKind::Headless},
                                           KindCase{"headless", "", BackendKind::Headless, BackendKind::Headless},
                                           KindCase{nullptr, "null", BackendKind::Null, BackendKind::Real}));

}  // namespace
