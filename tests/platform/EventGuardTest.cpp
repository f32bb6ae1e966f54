/*
 * Checks that EventGuard::run returns true when the action finishes and false when it throws,
 * showing a std::exception's message or "Unexpected error" for anything else, and that wrap gives
 * a callable that guards each call with its arguments.
 */
#include "platform/EventGuard.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(EventGuard, AnEscapingErrorEndsTheActionWithTheStandardErrorBox) {
  testing_support::ScriptedDialogs dialogs;
  platform::EventGuard guard(dialogs);
  int after = 0;
  EXPECT_TRUE(guard.run([] {}));
  EXPECT_FALSE(guard.run([&] {
    throw std::runtime_error("'x' is not a valid floating point value");
    ++after;
  }));
  EXPECT_FALSE(guard.run([] { throw 42; }));
  EXPECT_EQ(after, 0);
  EXPECT_EQ(dialogs.errors, (QStringList{"'x' is not a valid floating point value", "Unexpected error"}));

  int seen = 0;
  auto handler = guard.wrap([&](int v) {
    seen = v;
    if (v < 0) throw std::runtime_error("negative");
  });
  handler(5);
  handler(-1);
  EXPECT_EQ(seen, -1);
  EXPECT_EQ(dialogs.errors.last(), QString("negative"));
}
