// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/components/plain_event_loop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace termlynx {
namespace {

using namespace std::chrono_literals;

// The posted task runs before any timer, even one of 0 ms. The 0 ms timer cancels the 10 ms one
// before that one is due. It also starts another 0 ms timer, and that timer still fires before the
// 30 ms one.
TEST(PlainEventLoopTest, TimersFireInDeadlineOrderAndCancelledOnesNever) {
  PlainEventLoop loop;
  std::vector<std::string> fired;
  loop.startTimer(30ms, [&] { fired.push_back("late"); });
  const auto cancelled = loop.startTimer(10ms, [&] { fired.push_back("cancelled"); });
  loop.startTimer(0ms, [&] {
    fired.push_back("now");
    loop.cancelTimer(cancelled);
    loop.startTimer(0ms, [&] { fired.push_back("from a timer"); });
  });
  loop.post([&] { fired.push_back("task"); });
  // runUntil returns true once the predicate holds within the limit. The four entries are "task",
  // "now", "from a timer" and "late".
  EXPECT_TRUE(loop.runUntil([&] { return fired.size() == 4; }, 5s));
  // Running 40 ms more passes the 30 ms deadline with time to spare, so a cancelled timer that
  // still fired would show up as a fifth entry.
  loop.runUntil([] { return false; }, 40ms);
  EXPECT_EQ(fired, (std::vector<std::string>{"task", "now", "from a timer", "late"}));
}

// A pipe stands in for a socket: its read end is ready once a byte is written.
TEST(PlainEventLoopTest, WatchedSocketsCallBackUntilTheWatchEnds) {
  PlainEventLoop loop;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  int calls = 0;
  int lastReady = 0;
  loop.watchSocket(fds[0], kSocketRead, [&](int ready) {
    lastReady = ready;
    char byte;
    // A zero mask with an empty callback ends the watch. It is done on the second call, so the
    // third byte stays in the pipe; the watch would report it if it had not ended.
    if (++calls == 2) loop.watchSocket(fds[0], 0, {});  // a callback ends its own watch
    ASSERT_EQ(read(fds[0], &byte, 1), 1);
  });
  // Before anything is written the read end is not ready, so 20 ms of running gives no call.
  loop.runUntil([] { return false; }, 20ms);
  EXPECT_EQ(calls, 0);
  ASSERT_EQ(write(fds[1], "abc", 3), 3);
  EXPECT_TRUE(loop.runUntil([&] { return calls == 2; }, 5s));
  // The third byte is still unread, so 60 ms more without a third call shows the watch really
  // ended.
  loop.runUntil([] { return false; }, 60ms);
  EXPECT_EQ(calls, 2);
  // The callback receives the ready mask, here only kSocketRead.
  EXPECT_EQ(lastReady, kSocketRead);
  close(fds[0]);
  close(fds[1]);
}

TEST(PlainEventLoopTest, TasksPostedFromOtherThreadsRunOnTheLoop) {
  PlainEventLoop loop;
  // runUntil runs the loop on the test thread, so every posted task must see this thread's id.
  const auto loopThread = std::this_thread::get_id();
  int ran = 0;
  std::vector<std::thread> posters;
  for (int i = 0; i < 4; ++i) {
    posters.emplace_back([&] {
      loop.post([&] {
        EXPECT_EQ(std::this_thread::get_id(), loopThread);
        ++ran;
      });
    });
  }
  EXPECT_TRUE(loop.runUntil([&] { return ran == 4; }, 5s));
  // Joining only after the loop has run all four tasks; a poster thread may still be returning
  // from post when its task has already run.
  for (auto& poster : posters) poster.join();
}

}  // namespace
}  // namespace termlynx
