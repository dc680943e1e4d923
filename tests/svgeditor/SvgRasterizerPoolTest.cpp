// The rasterizer's server over in-process sockets, with the test as its client and a fake
// browser owner: the handshake, browser creation and replacement, properties, page records,
// the 60-second rules on a clock the test moves, and the thread start signal under it.
#include "svgeditor/SvgRasterizerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "svgeditor/RasterizerFakes.h"
#include "svgeditor/RasterizerWire.h"
#include "svgeditor/ThreadStartSignal.h"

namespace svg {
namespace {

using namespace std::chrono_literals;
using rasterizer_test::Call;
using rasterizer_test::FakeClock;
using rasterizer_test::FakeHandler;
using rasterizer_test::kPatience;

using Reply = std::vector<std::wstring>;

// The request id inside a page call's argument "'id', data".
std::wstring IdOf(const std::wstring& argument) {
  // Expects the quote at position 0 and looks for the closing one from position 1. For 't3', {}
  // the closing quote is at 3, so two characters from position 1 are taken: t3.
  const auto end = argument.find(L'\'', 1);
  return argument.substr(1, end - 1);
}

// The test plays both neighbours of the pool: the client, over a publishing and a subscribing
// socket, and the browsers, whose page records it pushes in directly. Calls to the browser owner
// are collected by the fake handler, and time moves only when a test advances the clock.
class PoolTest : public testing::Test {
 protected:
  PoolTest() {
    const auto client = GetRasterizerEndpoints(true, true);
    // Without linger, unsent messages are dropped when a socket closes; otherwise ending the
    // context could wait for them.
    request_.set(zmq::sockopt::linger, 0);
    reply_.set(zmq::sockopt::linger, 0);
    request_.bind(client.request);
    // Connects while no pool exists yet: the pool binds the reply address itself, which lets the
    // bind test provoke a failure by taking that address first.
    reply_.connect(client.reply);
    // A subscribing socket delivers nothing until it has a subscription.
    reply_.set(zmq::sockopt::subscribe, "");
  }
  // Ends the pool while all members are still alive, because its calls into the handler may run
  // answers that capture this fixture.
  ~PoolTest() override { pool_.reset(); }

  // Builds the pool without starting it. It gets the same context as the test's sockets, since
  // in-process addresses connect only within one context.
  void makePool(int count, std::function<void(unsigned, int)> post = {}) {
    const auto server = GetRasterizerEndpoints(true, false);
    pool_ = std::make_unique<CSvgRasterizerPool>(handler_, context_, L"{}", count, server.request,
                                                 server.reply, clock_, std::move(post));
  }

  // Starts the pool and runs the client's side of the handshake.
  void startPool(int count, bool verbose = true, std::function<void(unsigned, int)> post = {},
                 int heartbeatMs = 0) {
    // The text left in error beforehand shows that a successful start clears it.
    makePool(count, std::move(post));
    std::wstring error = L"left";
    ASSERT_EQ(pool_->start(error), 0);
    EXPECT_EQ(error, L"");
    // With the defaults this gives {"heartbeatMs":0,"verbose":true}.
    const std::wstring config = L"{\"heartbeatMs\":" + std::to_wstring(heartbeatMs) +
                                L",\"verbose\":" + (verbose ? L"true}" : L"false}");
    bool ready = false;
    // A publishing socket drops messages while no subscriber is connected, so the config is sent
    // again until the pool answers with socketsReady. If nothing comes back, 200 passes of 50 ms
    // give up after about ten seconds. Replies read here are not kept in seen_.
    for (int pass = 0; pass < 200 && !ready; ++pass) {
      SendFrames(request_, {L"config", L"", config});
      Reply frames;
      if (!ReceiveFrames(reply_, frames, 4)) {
        std::this_thread::sleep_for(50ms);
      } else if (frames[0] == L"socketsReady") {
        SendFrames(request_, {L"ready", L"", L""});
        ready = true;
      }
    }
    ASSERT_TRUE(ready);
    // Waits until the owner has been asked for all browsers, so that tests start from a known list
    // of calls. The browsers themselves are not in service until ready() reports them.
    ASSERT_TRUE(handler_.waitForCount(L"create", static_cast<std::size_t>(pool_->browserCount())));
  }

  void send(const std::wstring& key, const std::wstring& id, const std::wstring& data) {
    SendFrames(request_, {key, id, data});
  }

  // Hands the pool a page's JSON as if the given browser had sent it; no socket is involved.
  void record(int browser, const std::wstring& json) {
    pool_->pushPageRecord(EditorMessage::create(json, browser));
  }

  // The next reply that matches, keeping every reply read on the way.
  bool waitFor(const std::function<bool(const Reply&)>& match, Reply* found = nullptr) {
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < until) {
      Reply frames;
      if (!ReceiveFrames(reply_, frames, 4)) {
        std::this_thread::sleep_for(2ms);
        continue;
      }
      // Kept before the match is tried, so that seenCount includes the matching reply as well.
      seen_.push_back(frames);
      if (match(frames)) {
        if (found) *found = frames;
        return true;
      }
    }
    return false;
  }
  // Empty data matches any data. Reading three frames in is fine because ReceiveFrames fills the
  // reply up to the four asked for.
  bool waitForKey(const std::wstring& key, const std::wstring& data = L"") {
    return waitFor([&](const Reply& r) { return r[0] == key && (data.empty() || r[2] == data); });
  }
  bool waitForStatus(const std::wstring& text) { return waitForKey(L"status", text); }

  // Puts a browser into service under a number that the test picks, and waits for the
  // confirmation. Browsers reported one after the other get their tasks in that order, which many
  // expectations rely on.
  void ready(int browser) {
    record(browser, LR"({"editorType":"rasterizer","action":"onRasterizerReady"})");
    ASSERT_TRUE(waitForKey(L"rasterizerReady",
                           L"Rasterizer browser " + std::to_wstring(browser) + L" is online"));
  }

  // Two full passes of the server loop: a status record of a browser out of service comes
  // back as a status text each time.
  void sync() {
    // The second record is pushed only after the first has come back, so what was sent before the
    // call has had a whole pass by the end. Replies read meanwhile land in seen_, which makes the
    // counts taken afterwards meaningful.
    for (int round = 0; round < 2; ++round) {
      const std::wstring mark = L"sync " + std::to_wstring(++syncs_);
      record(9999, LR"({"action":"status","value":")" + mark + LR"("})");
      ASSERT_TRUE(waitFor([](const Reply& r) {
        return r[0] == L"status" && r[2].find(L"browser 9999") != std::wstring::npos;
      }));
    }
  }

  // Sees just what waitFor has read so far. To prove that a reply did not come, call sync() first.
  [[nodiscard]] std::size_t seenCount(const std::wstring& key) const {
    std::size_t n = 0;
    for (const Reply& r : seen_) n += r[0] == key ? 1 : 0;
    return n;
  }

  // Lets each rasterize task be answered at once, from inside the call that delivers it, with the
  // id taken from the task's own argument.
  void answerImages() {
    handler_.setAnswer([this](int browser, const std::wstring& function, const std::wstring& arg) {
      if (function != L"diagramRasterize") return;
      record(browser, LR"({"action":"diagramImage","requestId":")" + IdOf(arg) +
                          LR"(","value":"data:image/png;base64,AA==","argument":{"w":1}})");
    });
  }

  // Declared first and so destroyed last: ending the context waits until its sockets are closed.
  zmq::context_t context_{1};
  FakeClock clock_;
  FakeHandler handler_;
  zmq::socket_t request_{context_, zmq::socket_type::pub};
  zmq::socket_t reply_{context_, zmq::socket_type::sub};
  std::unique_ptr<CSvgRasterizerPool> pool_;
  std::vector<Reply> seen_;
  // Runs on across calls, so each status record of sync() carries a different number.
  int syncs_ = 0;
};

// ---- Start and handshake ----

struct HandshakeCase {
  const char* name;
  int count;
  bool verbose;
  // How many browsers the owner is asked for, which is more than count when count is below two.
  std::size_t creates;
  std::vector<std::wstring> statuses;
};

class PoolHandshake : public PoolTest, public testing::WithParamInterface<HandshakeCase> {};

TEST_P(PoolHandshake, ComesOnlineAndAsksForItsBrowsers) {
  const HandshakeCase& c = GetParam();
  startPool(c.count, c.verbose);
  // Each wait skips the replies before its match, so a case must list its texts in the order in
  // which they are sent. Texts that are not listed are passed over without complaint.
  for (const std::wstring& text : c.statuses) {
    EXPECT_TRUE(waitForStatus(text)) << std::string(text.begin(), text.end());
  }
  // No more browsers than asked for, and no other call.
  sync();
  // Compares the whole list and not just the number of creates, so any other call to the owner
  // would fail too. It has to come before the close, which adds a call.
  EXPECT_EQ(handler_.calls(), std::vector<Call>(c.creates, Call{L"create"}));
  send(L"close", L"", L"");
  EXPECT_TRUE(waitForKey(L"closing"));
  ASSERT_TRUE(handler_.waitForCount(L"close", 1));
  // Closing the pool is reported with browser -1, whereas replacing a browser names that browser's
  // number.
  EXPECT_EQ(handler_.calls().back(), (Call{L"close", -1}));
}

const std::wstring kRequestOnline = L"Server request socket online: inproc://rasterizer_request";
const std::wstring kReplyOnline = L"Server reply socket online: inproc://rasterizer_reply";

// The pool works with at least two browsers, so counts of 0 and 1 both become 2, while 3 is taken
// as it is.
INSTANTIATE_TEST_SUITE_P(
    Counts, PoolHandshake,
    testing::Values(HandshakeCase{"one_makes_two",
                                  1,
                                  true,
                                  2,
                                  {kRequestOnline, kReplyOnline, L"Server log mode verbose",
                                   L"Rasterizer render tasks requested: 2"}},
                    HandshakeCase{
                        "zero_makes_two",
                        0,
                        false,
                        2,
                        {kRequestOnline, kReplyOnline, L"Rasterizer render tasks requested: 2"}},
                    HandshakeCase{"three", 3, false, 3, {L"Rasterizer render tasks requested: 3"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoolTest, ASocketThatCannotBindFailsTheStartWithItsText) {
  zmq::socket_t taken(context_, zmq::socket_type::pub);
  taken.set(zmq::sockopt::linger, 0);
  // An in-process address can be bound once per context, so the pool's own bind of it must fail.
  taken.bind(GetRasterizerEndpoints(true, false).reply);
  makePool(2);
  std::wstring error;
  EXPECT_EQ(pool_->start(error), 19);
  EXPECT_EQ(error.rfind(L"failed to bind/connect sockets. ", 0), 0u);
  // There must be something after the fixed beginning, namely the reason for the failure.
  EXPECT_GT(error.size(), std::wstring(L"failed to bind/connect sockets. ").size());
  // The owner is told to close even though it was not asked for a single browser.
  ASSERT_TRUE(handler_.waitForCount(L"close", 1));
  EXPECT_TRUE(handler_.callsOf(L"create").empty());
}

TEST_F(PoolTest, ThePageAddressCarriesTheCreateOptionsInBase64OfUtf16) {
  // The options are the {} that makePool hands in. The address can be asked for without starting
  // the pool.
  makePool(2);
  EXPECT_EQ(pool_->pageAddress(), L"embrix-web://localhost/rasterizer.html?c=ewB9AA==");
}

// ---- Properties ----

TEST_F(PoolTest, EveryBrowserReceivesEachPropertiesOnceBeforeItsNextTask) {
  startPool(2);
  answerImages();
  ready(1);
  ready(2);
  int next = 0;
  // Waits for the answer before the next task goes out, so both browsers are free each time and
  // the tasks go to 1, 2, 1, 2 in turn.
  const auto task = [&] {
    const std::wstring id = L"t" + std::to_wstring(++next);
    send(L"diagramRasterize", id, L"{}");
    ASSERT_TRUE(waitFor([&](const Reply& r) { return r[0] == L"diagramImage" && r[1] == id; }));
  };
  send(L"setProperties", L"", L"P1");
  for (int i = 0; i < 4; ++i) task();
  send(L"setProperties", L"", L"P2");
  for (int i = 0; i < 4; ++i) task();
  std::vector<Call> expected;
  const auto add = [&](int browser, const wchar_t* properties, int id) {
    // A null pointer stands for a browser that already has the current properties, so just the
    // task is expected.
    if (properties) expected.emplace_back(L"script", browser, L"setProperties", properties);
    expected.emplace_back(L"script", browser, L"diagramRasterize",
                          L"'t" + std::to_wstring(id) + L"', {}");
  };
  add(1, L"P1", 1);
  add(2, L"P1", 2);
  add(1, nullptr, 3);
  add(2, nullptr, 4);
  add(1, L"P2", 5);
  add(2, L"P2", 6);
  add(1, nullptr, 7);
  add(2, nullptr, 8);
  // P1 goes out before tasks 1 and 2, the first of each browser, and not before 3 and 4. P2 does
  // the same at tasks 5 and 6. The order of the whole list is compared, so properties that came
  // after their task would fail.
  EXPECT_EQ(handler_.callsOf(L"script"), expected);
}

// ---- Answers and replacement ----

TEST_F(PoolTest, AnImageRecordBecomesTheReplyWithTheArgumentAsExtra) {
  startPool(2);
  answerImages();
  ready(5);
  send(L"diagramRasterize", L"abc", LR"({"image":true})");
  Reply reply;
  ASSERT_TRUE(waitFor([](const Reply& r) { return r[0] == L"diagramImage"; }, &reply));
  // The object in the record's argument travels as JSON text in the fourth frame, and the id comes
  // second.
  EXPECT_EQ(reply, (Reply{L"diagramImage", L"abc", L"data:image/png;base64,AA==", LR"({"w":1})"}));
  EXPECT_EQ(handler_.callsOf(L"script").at(0).argument, LR"('abc', {"image":true})");
}

// browsersReady is the number of browsers in service, which decides whether one may be replaced.
// An empty closes list with a null status means that nobody is.
struct ReplaceCase {
  const char* name;
  bool exceptions;
  int browsersReady;
  int tasks;
  std::vector<Call> closes;
  const wchar_t* status;
};

class PoolReplace : public PoolTest, public testing::WithParamInterface<ReplaceCase> {};

TEST_P(PoolReplace, ABrowserPastItsLimitIsReplacedUnlessItIsAlone) {
  const ReplaceCase& c = GetParam();
  startPool(2);
  handler_.setAnswer([this, &c](int browser, const std::wstring& function,
                                const std::wstring& arg) {
    if (function != L"diagramRasterize") return;
    if (c.exceptions) {
      record(browser, LR"({"action":"error","requestId":")" + IdOf(arg) +
                          LR"(","value":{"message":"boom"}})");
    } else {
      record(browser,
             LR"({"action":"diagramSvg","requestId":")" + IdOf(arg) + LR"(","value":"<svg/>"})");
    }
  });
  for (int browser = 1; browser <= c.browsersReady; ++browser) ready(browser);
  // All tasks are sent without waiting; those that find no free browser have to queue until an
  // answer frees one.
  for (int i = 1; i <= c.tasks; ++i) send(L"diagramRasterize", L"r" + std::to_wstring(i), L"{}");
  const std::wstring key = c.exceptions ? L"exception" : L"diagramSvg";
  for (int i = 1; i <= c.tasks; ++i) {
    const std::wstring id = L"r" + std::to_wstring(i);
    ASSERT_TRUE(waitFor([&](const Reply& r) { return r[0] == key && r[1] == id; })) << i;
  }
  // A replacement follows the answer that caused it, so the pool gets full passes before the calls
  // are counted.
  sync();
  EXPECT_EQ(handler_.callsOf(L"close"), c.closes);
  // Two creates come from the start, and each closed browser must be made up for by one more.
  EXPECT_EQ(handler_.callsOf(L"create").size(), 2 + c.closes.size());
  if (c.status) {
    bool found = false;
    // The status may have been read while waiting for answers, so it is searched for among the
    // replies kept instead of being waited for.
    for (const Reply& r : seen_) found = found || (r[0] == L"status" && r[2] == c.status);
    EXPECT_TRUE(found);
  }
  // The replaced browser got no task after its last answer.
  const auto scripts = handler_.callsOf(L"script");
  ASSERT_FALSE(scripts.empty());
  if (!c.closes.empty()) {
    EXPECT_EQ(scripts.back().browser, 2);
    EXPECT_EQ(scripts.back().argument, L"'r" + std::to_wstring(c.tasks) + L"', {}");
  }
}

// In the first case browser 2 also reaches 51 answers, with task 102, but browser 1 is gone by
// then and its substitute has not reported, so browser 2 is alone and stays. Exceptions go the
// same way: task 11 is browser 1's sixth, task 12 browser 2's. Ten tasks make five each, which
// does not exceed the limit of 5.
INSTANTIATE_TEST_SUITE_P(
    Limits, PoolReplace,
    testing::Values(
        // Tasks alternate between the two: browser 1's 51st answer is task 101.
        ReplaceCase{"answer_51_of_two",
                    false,
                    2,
                    102,
                    {Call(L"close", 1)},
                    L"Replacing browser 1. Request count (51) exceeds threshhold (50)."},
        ReplaceCase{"answer_52_of_one", false, 1, 52, {}, nullptr},
        ReplaceCase{"exception_6_of_two",
                    true,
                    2,
                    12,
                    {Call(L"close", 1)},
                    L"Replacing browser 1. Exception count (6) exceeds threshhold (5)."},
        ReplaceCase{"exception_5_of_two", true, 2, 10, {}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoolTest, ExceptionRecordsGoToTheRequestTheBrowserIsBusyWith) {
  startPool(2);
  ready(3);
  // No answer is set for the handler, so the browser stays busy with this request.
  send(L"diagramRasterize", L"busy-id", L"{}");
  ASSERT_TRUE(handler_.waitForCount(L"script", 1));
  // The record carries no request id, so the id in the reply can only come from the task the
  // browser is working on.
  record(3, LR"({"action":"error","value":{"message":"bad","summary":"s"}})");
  Reply reply;
  ASSERT_TRUE(waitFor([](const Reply& r) { return r[0] == L"exception"; }, &reply));
  EXPECT_EQ(reply, (Reply{L"exception", L"busy-id", LR"({"message":"bad","summary":"s"})", L""}));
}

TEST_F(PoolTest, ALogOnlyReportIsAStatusAndLeavesTheBrowserBusy) {
  startPool(2);
  ready(4);
  send(L"diagramRasterize", L"first", L"{}");
  ASSERT_TRUE(handler_.waitForCount(L"script", 1));
  record(4, LR"({"action":"error","argument":"logOnly","value":{"message":"careful"}})");
  EXPECT_TRUE(waitForStatus(LR"({"message":"careful"})"));
  // Must wait: if the report had freed browser 4, this task would have been handed to it during
  // the sync.
  send(L"diagramRasterize", L"second", L"{}");
  sync();
  EXPECT_EQ(handler_.callsOf(L"script").size(), 1u);
  EXPECT_EQ(seenCount(L"exception"), 0u);
  // The real answer ends the first request, and the waiting one then goes to the same browser.
  record(4, LR"({"action":"diagramSvg","requestId":"first","value":"<svg/>"})");
  ASSERT_TRUE(handler_.waitForCount(L"script", 2));
  EXPECT_EQ(handler_.callsOf(L"script").back(),
            (Call{L"script", 4, L"diagramRasterize", L"'second', {}"}));
}

TEST_F(PoolTest, CloseIsHonouredWhileEveryBrowserIsBusy) {
  startPool(2);
  ready(1);
  ready(2);
  send(L"diagramRasterize", L"a", L"{}");
  send(L"diagramRasterize", L"b", L"{}");
  // Both browsers are taken, so this task stays in the queue. The close sent after it must not
  // wait behind it.
  send(L"diagramRasterize", L"waiting", L"{}");
  ASSERT_TRUE(handler_.waitForCount(L"script", 2));
  send(L"close", L"", L"");
  EXPECT_TRUE(waitForKey(L"closing"));
  ASSERT_TRUE(handler_.waitForCount(L"close", 1));
  // Two tasks were handed out before the close, so the third was dropped.
  EXPECT_EQ(handler_.callsOf(L"script").size(), 2u);
}

TEST_F(PoolTest, ASocketErrorWhileServingEndsTheThreadOrderly) {
  startPool(2);
  ready(1);
  // Every socket call of the context fails from now on.
  context_.shutdown();
  // No close was sent by the client; the pool itself has to tell the owner when its sockets fail.
  ASSERT_TRUE(handler_.waitForCount(L"close", 1));
  EXPECT_EQ(handler_.callsOf(L"close").back().browser, -1);
  // Destroyed inside the test, so that a hang after the thread's early end would show up here.
  pool_.reset();
}

// ---- The 60-second rules ----

TEST_F(PoolTest, AHungBrowserIsReplacedAfterSixtySecondsAndItsLateAnswerIgnored) {
  startPool(2);
  ready(1);
  ready(2);
  send(L"diagramRasterize", L"hung", L"{}");
  ASSERT_TRUE(handler_.waitForCount(L"script", 1));
  // One second short of the limit, so the busy browser must still be in service.
  clock_.advance(59s);
  sync();
  EXPECT_TRUE(handler_.callsOf(L"close").empty());
  // Now 70 seconds in total, past the 60 allowed.
  clock_.advance(11s);
  EXPECT_TRUE(waitForStatus(L"Replacing browser 1 due to timeout"));
  EXPECT_EQ(handler_.callsOf(L"close"), std::vector<Call>{(Call{L"close", 1})});
  EXPECT_EQ(handler_.callsOf(L"create").size(), 3u);

  // Browser 1 comes back too late with both its answer and a new ready report. Neither may count:
  // no image is passed on, and the ready replies stay at the two from the start.
  record(1, LR"({"action":"diagramImage","requestId":"hung","value":"late"})");
  record(1, LR"({"action":"onRasterizerReady"})");
  sync();
  EXPECT_EQ(seenCount(L"diagramImage"), 0u);
  EXPECT_EQ(seenCount(L"rasterizerReady"), 2u);
  // Only browser 2 serves: a second task waits for it.
  send(L"diagramRasterize", L"a", L"{}");
  send(L"diagramRasterize", L"b", L"{}");
  ASSERT_TRUE(handler_.waitForCount(L"script", 2));
  sync();
  const auto scripts = handler_.callsOf(L"script");
  ASSERT_EQ(scripts.size(), 2u);
  EXPECT_EQ(scripts[1], (Call{L"script", 2, L"diagramRasterize", L"'a', {}"}));
}

TEST_F(PoolTest, ALoneHungBrowserStaysInService) {
  startPool(2);
  ready(1);
  send(L"diagramRasterize", L"hung", L"{}");
  ASSERT_TRUE(handler_.waitForCount(L"script", 1));
  // Twice the limit, yet nothing is closed: the other browser never reported ready, so replacing
  // this one would leave none in service.
  clock_.advance(120s);
  sync();
  EXPECT_TRUE(handler_.callsOf(L"close").empty());
}

TEST_F(PoolTest, NoBrowserInSixtySecondsFailsTheStartAndOnlyCloseIsHonoured) {
  // The callback may run on the pool's thread, so the list is guarded on both sides.
  std::mutex lock;
  std::vector<std::pair<unsigned, int>> posted;
  startPool(2, true, [&](unsigned message, int wParam) {
    const std::lock_guard guard(lock);
    posted.emplace_back(message, wParam);
  });
  clock_.advance(59s);
  sync();
  EXPECT_EQ(seenCount(L"rasterizerInitFailed"), 0u);
  // 61 seconds in total without any browser having reported ready.
  clock_.advance(2s);
  EXPECT_TRUE(waitForKey(L"rasterizerInitFailed", L"browser init failed"));
  {
    const std::lock_guard guard(lock);
    EXPECT_EQ(posted, (std::vector<std::pair<unsigned, int>>{{32764u, 18}}));
  }
  // Sent ahead of the close to show that the failed pool reads past it: the task reaches no
  // browser, and the close is still answered.
  send(L"diagramRasterize", L"dropped", L"{}");
  send(L"close", L"", L"");
  EXPECT_TRUE(waitForKey(L"closing"));
  EXPECT_TRUE(handler_.callsOf(L"script").empty());
  ASSERT_TRUE(handler_.waitForCount(L"close", 1));
  EXPECT_EQ(handler_.callsOf(L"close"), std::vector<Call>{(Call{L"close", -1})});
}

TEST_F(PoolTest, HeartbeatsBeginOnceABrowserIsFreeAndFollowTheClock) {
  startPool(2, true, {}, 1000);
  // Twice the interval has passed, but no browser is in service yet, so no heartbeat is due.
  clock_.advance(2s);
  sync();
  EXPECT_EQ(seenCount(L"heartbeat"), 0u);
  ready(1);
  EXPECT_TRUE(waitForKey(L"heartbeat"));
  // The clock stands still, so further passes of the loop must not add a second heartbeat.
  sync();
  EXPECT_EQ(seenCount(L"heartbeat"), 1u);
  // Just over the interval of 1000 ms. The wait below reads new replies only, so the first
  // heartbeat can't satisfy it.
  clock_.advance(1100ms);
  EXPECT_TRUE(waitForKey(L"heartbeat"));
}

// ---- The wire ----

TEST(RasterizerWire, EndpointsAreInProcessOrLoopbackOnly) {
  // Server and client must get the same addresses, or they would not meet. The TCP pair uses the
  // loopback address, which other machines cannot reach.
  for (const bool client : {false, true}) {
    const auto inproc = GetRasterizerEndpoints(true, client);
    EXPECT_EQ(inproc.request, "inproc://rasterizer_request");
    EXPECT_EQ(inproc.reply, "inproc://rasterizer_reply");
    const auto tcp = GetRasterizerEndpoints(false, client);
    EXPECT_EQ(tcp.request, "tcp://127.0.0.1:2011");
    EXPECT_EQ(tcp.reply, "tcp://127.0.0.1:2012");
  }
}

TEST(RasterizerWire, MissingFramesAreEmptyAndAnEmptyKeyIsNothing) {
  zmq::context_t context(1);
  zmq::socket_t in(context, zmq::socket_type::pair);
  zmq::socket_t out(context, zmq::socket_type::pair);
  in.set(zmq::sockopt::linger, 0);
  out.set(zmq::sockopt::linger, 0);
  in.bind("inproc://wire");
  out.connect("inproc://wire");
  std::vector<std::wstring> frames;
  // Nothing has been sent yet: the call returns false at once instead of blocking.
  EXPECT_FALSE(ReceiveFrames(in, frames, 4));
  SendFrames(out, {L"closing"});
  ASSERT_TRUE(ReceiveFrames(in, frames, 4));
  // One frame was sent and four were asked for, so the missing three are filled in as empty text.
  EXPECT_EQ(frames, (std::vector<std::wstring>{L"closing", L"", L"", L""}));
  // Five frames with three asked for: the surplus is dropped. The accented letters show that text
  // beyond ASCII survives the wire.
  SendFrames(out, {L"k", L"\u00e9t\u00e9", L"d", L"e", L"surplus"});
  ASSERT_TRUE(ReceiveFrames(in, frames, 3));
  EXPECT_EQ(frames, (std::vector<std::wstring>{L"k", L"\u00e9t\u00e9", L"d"}));
  SendFrames(out, {L"", L"id"});
  EXPECT_FALSE(ReceiveFrames(in, frames, 4));
  // The second call shows that the rejected message was taken off the socket whole and its id
  // frame is not left to be read as a new key.
  EXPECT_FALSE(ReceiveFrames(in, frames, 4));
}

// ---- Thread start signal ----

TEST(ThreadStartSignalTest, TheWorkersReportReachesTheStarter) {
  struct Case {
    int code;
    const wchar_t* text;
    const wchar_t* error;
  };
  // Code 0 is a successful start, which clears the text left in error; any other code comes back
  // as the result together with the worker's own text.
  for (const Case c : {Case{0, L"ignored", L""}, Case{19, L"no socket", L"no socket"}}) {
    ThreadStartSignal signal;
    std::thread thread;
    std::wstring error = L"left";
    // Blocks until the worker reports or 5000 ms have passed, and hands the running thread back
    // through the third argument.
    const int state = signal.startThread(
        [&] {
          if (c.code == 0) {
            signal.signalStarted();
          } else {
            signal.signalFailed(c.code, c.text);
          }
        },
        5000, thread, error);
    // The thread is joined after a failed start too, because destroying a std::thread that is
    // still joinable ends the program.
    thread.join();
    EXPECT_EQ(state, c.code);
    EXPECT_EQ(error, c.error);
  }
}

TEST(ThreadStartSignalTest, ASilentWorkerTimesOutAndALateReportWakesNobody) {
  ThreadStartSignal signal;
  std::thread thread;
  std::wstring error;
  // Keeps the worker silent until the test lets it go, so the 20 ms wait is sure to run out first.
  std::atomic<bool> report = false;
  const int state = signal.startThread(
      [&] {
        while (!report) std::this_thread::sleep_for(1ms);
        signal.signalStarted();
      },
      20, thread, error);
  EXPECT_EQ(state, 18);
  EXPECT_EQ(error, L"timeout waiting for thread to initialize");
  // Released only after the starter has given up, which makes the report late. The join then makes
  // sure it has been given before the state is read again.
  report = true;
  thread.join();
  // The late report is still recorded: a wait of 0 ms finds it, returns 0 and clears the timeout
  // text.
  EXPECT_EQ(signal.waitForStart(0, error), 0);
  EXPECT_EQ(error, L"");
}

}  // namespace
}  // namespace svg
