/*
 * Follows keys from the host to the program through the BIOS buffer. PushKey puts a key straight
 * into the buffer, TypeKey queues behind it until there is room, and PressKey acts like the
 * keyboard and has to wait while interrupts are off. On the other side PeekKey looks and ReadKey
 * takes. The last two tests cover an empty buffer, where looking costs time and reading may end
 * the run.
 */
#include "platform/bios/keyboard.h"

#include <gtest/gtest.h>

#include "platform/bios/key_names.h"
#include "platform/machine/cpu.h"
#include "platform/pc/host_keys.h"
#include "platform/pc/pc.h"
#include "platform/time/clock.h"
#include "tests/support/machine_fixture.h"

namespace {

using KeyboardTest = testing_support::MachineTest;

TEST_F(KeyboardTest, KeysComeOutInTheOrderTheyWentIn) {
  bios::PushKey({0x1E, 'a'});
  bios::PushKey({0x48, 0});  // Up: extended, ASCII 0
  bios::PushKey({0x1C, 0x0D});
  EXPECT_EQ(bios::PeekKey(), (bios::Key{0x1E, 'a'}));
  EXPECT_EQ(bios::PeekKey(), (bios::Key{0x1E, 'a'})) << "peeking leaves the key";
  EXPECT_EQ(bios::ReadKey(), (bios::Key{0x1E, 'a'}));
  EXPECT_EQ(bios::ReadKey(), (bios::Key{0x48, 0}));
  EXPECT_EQ(bios::ReadKey(), (bios::Key{0x1C, 0x0D}));
  EXPECT_FALSE(bios::PeekKey());
}

TEST_F(KeyboardTest, AFullBufferDropsNewKeys) {
  // The buffer holds 15 keys, so the last five of the twenty are lost and the older ones stay.
  for (uint8_t i = 0; i < 20; ++i) bios::PushKey({i, uint8_t('a' + i)});
  for (uint8_t i = 0; i < 15; ++i) ASSERT_EQ(bios::ReadKey(), (bios::Key{i, uint8_t('a' + i)}));
  EXPECT_FALSE(bios::PeekKey());
  bios::PushKey({0x39, ' '});
  EXPECT_EQ(bios::ReadKey(), (bios::Key{0x39, ' '})) << "room again once read";
}

TEST_F(KeyboardTest, TypedKeysReachTheBufferOneAtATimeSoNoneIsDropped) {
  // Unlike PushKey, nothing is lost here: each read makes room for the next key in the queue, and
  // all twenty come out in order.
  for (uint8_t i = 0; i < 20; ++i) host::TypeKey({i, uint8_t('a' + i)});
  EXPECT_EQ(host::KeysWaiting(), 19u) << "only the first is in the buffer";
  for (uint8_t i = 0; i < 20; ++i) ASSERT_EQ(bios::ReadKey(), (bios::Key{i, uint8_t('a' + i)}));
  EXPECT_FALSE(bios::PeekKey());
}

TEST_F(KeyboardTest, KeysPressedWhileInterruptsAreOffArriveOnceTheyAreOnInOrder) {
  host::PressKey({0x1E, 'a'});
  cpu::DisableInterrupts();
  host::PressKey({0x30, 'b'});
  host::PressKey({0x2E, 'c'});
  EXPECT_EQ(bios::ReadKey(), (bios::Key{0x1E, 'a'})) << "a key already in the buffer can be read";
  EXPECT_FALSE(bios::PeekKey()) << "the held keys are not served yet";
  cpu::EnableInterrupts();
  // Pressed after the two held keys, so it must come out behind them and not overtake them.
  host::PressKey({0x20, 'd'});
  EXPECT_EQ(bios::ReadKey(), (bios::Key{0x30, 'b'}));
  EXPECT_EQ(bios::ReadKey(), (bios::Key{0x2E, 'c'}));
  EXPECT_EQ(bios::ReadKey(), (bios::Key{0x20, 'd'}));
}

// Looking in vain moves the clock on by a millisecond. Without that, a loop polling for a key
// would stand still in simulated time and never see a later event.
TEST_F(KeyboardTest, FindingNothingRestsTheIdleMachine) {
  timing::Micros before = timing::Now();
  EXPECT_FALSE(bios::PeekKey());
  EXPECT_EQ(timing::Now() - before, 1000);
  bios::PushKey({0x01, 0x1B});
  before = timing::Now();
  EXPECT_TRUE(bios::PeekKey());
  EXPECT_EQ(timing::Now(), before) << "a waiting key costs no time";
}

// With no key in the buffer and no display to bring one, waiting could never finish. ReadKey
// therefore leaves by throwing ProgramEnd, and the status is 0 as for a normal end.
TEST_F(KeyboardTest, ReadingWithNothingThatCanArriveEndsTheRun) {
  try {
    bios::ReadKey();
    FAIL() << "ReadKey returned";
  } catch (const pc::ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
}

}  // namespace
