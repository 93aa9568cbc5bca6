#pragma once
// How long a test waits for something that comes by itself: a timer's tick, a
// queued call, the end of another thread's work. A passing test goes on as soon
// as it comes; the bound only says when to give up, so it leaves room for a
// sanitizer build on a loaded machine.
constexpr int kWaitMs = 60000;
