/*
 * Queues keys in the BIOS and checks that Inkey hands them out one by one as strings, and an empty
 * string when none is waiting.
 */
#include "platform/runtime/inkey.h"

#include <gtest/gtest.h>

#include "platform/bios/keyboard.h"
#include "tests/support/machine_fixture.h"

namespace {

using InkeyTest = testing_support::MachineTest;

using namespace std::string_literals;

TEST_F(InkeyTest, GivesKeyValuesInTypedOrderWithoutWaiting) {
  EXPECT_EQ(runtime::Inkey(), "");
  bios::PushKey({0x1C, 13});
  bios::PushKey({72, 0});
  bios::PushKey({0x1E, 'a'});
  bios::PushKey({59, 0});
  EXPECT_EQ(runtime::Inkey(), "\r");
  // A key without a character comes as NUL plus its scan code, 72 = 48h. The s suffix keeps the
  // NUL from ending the literal.
  EXPECT_EQ(runtime::Inkey(), "\0\x48"s);
  EXPECT_EQ(runtime::Inkey(), "a");
  EXPECT_EQ(runtime::Inkey(), "\0\x3B"s);
  EXPECT_EQ(runtime::Inkey(), "");
}

}  // namespace
