/*
 * Sends calls through the shared Messenger and checks the answer on both ways back, the callback
 * and the QFuture. As the instance outlives each test, the tests that call setHandler end by
 * setting an empty handler on the same channel.
 */
#include "engine/messenger.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using engine::MethodResult;
using engine::Messenger;

namespace {

struct Outcome {
  int count = 0;
  MethodResult last;
};

// Returns the outcome as soon as invoke does, so it suits only handlers that are done with the
// reply by then: the callback refers to the local out.
Outcome call(const QString& channel, const QString& method) {
  Outcome out;
  Messenger::instance().invoke(channel, method, {}, [&](const MethodResult& r) {
    ++out.count;
    out.last = r;
  });
  return out;
}

}  // namespace

TEST(Messenger, UnknownChannelAnswersNotImplemented) {
  const Outcome o = call("nobody/here", "x");
  EXPECT_EQ(o.count, 1);
  EXPECT_EQ(o.last.kind, MethodResult::Kind::NotImplemented);
}

TEST(Messenger, EveryCallIsAnsweredExactlyOnce) {
  struct Case {
    const char* name;
    engine::MethodHandler handler;
    MethodResult::Kind expected;
  };
  // In "twice" the first answer wins: the late error must neither raise count to 2 nor replace
  // last. A dropped reply and a throwing handler must each still yield one Error.
  const std::vector<Case> cases = {
      {"twice", [](const engine::MethodCall&, engine::ReplyPtr r) { r->success(1); r->error("late", "late"); },
       MethodResult::Kind::Success},
      {"dropped", [](const engine::MethodCall&, engine::ReplyPtr) {}, MethodResult::Kind::Error},
      {"throws", [](const engine::MethodCall&, engine::ReplyPtr) { throw std::runtime_error("boom"); },
       MethodResult::Kind::Error},
      {"unknown method", [](const engine::MethodCall&, engine::ReplyPtr r) { r->notImplemented(); },
       MethodResult::Kind::NotImplemented},
  };
  for (const auto& c : cases) {
    Messenger::instance().setHandler("test/channel", c.handler);
    const Outcome o = call("test/channel", "m");
    EXPECT_EQ(o.count, 1) << c.name;
    EXPECT_EQ(o.last.kind, c.expected) << c.name;
  }
  Messenger::instance().setHandler("test/channel", {});
}

TEST(Messenger, LaterAnswerReachesFuture) {
  // Keeps the reply alive after the handler returns; a reply let go unanswered ends as an error,
  // as in the "dropped" case above.
  engine::ReplyPtr kept;
  Messenger::instance().setHandler("test/later", [&](const engine::MethodCall& c, engine::ReplyPtr r) {
    EXPECT_EQ(c.method, "m");
    kept = r;
  });
  QFuture<QVariant> f = Messenger::instance().invoke("test/later", "m", 5);
  EXPECT_FALSE(f.isFinished());
  kept->success(42);
  EXPECT_EQ(zptest::await(f).toInt(), 42);
  Messenger::instance().setHandler("test/later", {});
}

TEST(Messenger, FailureReachesFutureAsChannelError) {
  zptest::FakeChannel fake("test/fake");
  fake.answerError("m", "bad", "it went wrong");
  QFuture<QVariant> f = Messenger::instance().invoke("test/fake", "m", {});
  try {
    zptest::await(f);
    FAIL() << "expected an error";
  } catch (const engine::ChannelError& e) {
    EXPECT_EQ(e.text(), "it went wrong");
    EXPECT_EQ(e.result().code, "bad");
  }
  // Shows that the call did reach the fake, and only once.
  ASSERT_EQ(fake.calls().size(), 1u);
}
