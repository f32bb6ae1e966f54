/*
 * Tests ReentryGuard over a caller's bool. A guard made while the flag is clear enters and sets
 * it; one made while it is set does not enter and leaves it set. Leaving an entered scope, by
 * return or by exception, clears it.
 */
#include "platform/ReentryGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A handler that re-enters itself once from inside, as a wait dispatching a second click does.
struct Handler {
  bool inside = false;
  int runs = 0;
  bool insideAfterNested = false;
  void operator()(bool nest) {
    const platform::ReentryGuard guard(inside);
    if (!guard.entered()) return;
    ++runs;
    if (nest) {
      (*this)(false);
      insideAfterNested = inside;
    }
  }
};

}  // namespace

TEST(ReentryGuard, TheNestedEntryReturnsAndLeavesTheOuterMarked) {
  Handler handler;
  handler(true);
  EXPECT_EQ(handler.runs, 1) << "the nested call did not run";
  EXPECT_TRUE(handler.insideAfterNested) << "the nested call's return does not clear the mark";
  EXPECT_FALSE(handler.inside);
  handler(false);
  EXPECT_EQ(handler.runs, 2) << "a later call runs again";
}

TEST(ReentryGuard, AnErrorLeavingTheScopeClearsTheMark) {
  bool inside = false;
  EXPECT_THROW(
      {
        const platform::ReentryGuard guard(inside);
        throw std::runtime_error("ended");
      },
      std::runtime_error);
  EXPECT_FALSE(inside);
}
