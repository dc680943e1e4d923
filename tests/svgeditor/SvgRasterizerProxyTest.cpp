// The rasterizer client: against a pool the test plays on the other ends of the sockets (the
// table, the purge, refusals and time-outs), and against the real pool with a fake browser
// owner (the handshake, ready, images, page failures and the image file); the fitted sizes.
#include "svgeditor/SvgRasterizerProxy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fw/core/Text.h"
#include "svgeditor/RasterizerFakes.h"
#include "svgeditor/RasterizerWire.h"
#include "svgeditor/SvgRasterizerPool.h"

namespace svg {
namespace {

using namespace std::chrono_literals;
using rasterizer_test::FakeClock;
using rasterizer_test::FakeHandler;

// "hello" as a data URL.
constexpr const wchar_t* kHelloUrl = L"data:image/png;base64,aGVsbG8=";

// The client with the test as its pool.
class RasterClientTest : public testing::Test {
 protected:
  // The client opens its sockets first, then the test takes the opposite ends in the same context.
  // A ZeroMQ publisher drops what it sends before a subscription has reached it, so the two pauses
  // give the connections time; without them socketsReady could be lost before the handshake looks
  // for it.
  RasterClientTest() {
    const auto client = GetRasterizerEndpoints(true, true);
    const auto server = GetRasterizerEndpoints(true, false);
    proxy_.setStatusHandler([this](const std::wstring& text) { statuses_.push_back(text); });
    proxy_.setErrorHandler([this](const std::wstring& text) { errors_.push_back(text); });
    EXPECT_EQ(proxy_.bindSockets(context_, client.request, client.reply), 0);
    // Linger 0 discards unsent messages when a socket closes. Otherwise they could hold up the
    // destructor of context_, which waits until its sockets have finished.
    requests_.set(zmq::sockopt::linger, 0);
    replies_.set(zmq::sockopt::linger, 0);
    requests_.connect(server.request);
    requests_.set(zmq::sockopt::subscribe, "");
    replies_.bind(server.reply);
    std::this_thread::sleep_for(20ms);
    SendFrames(replies_, {L"socketsReady"});
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(proxy_.handshake(), 0);
    std::vector<std::wstring> frames;
    // Empties the socket of what the handshake published, so that a test reading requests_
    // afterwards meets its own request first.
    while (ReceiveFrames(requests_, frames, 3)) {
    }
  }
  // The handlers write into statuses_ and errors_, which are declared after proxy_ and so are
  // destroyed before it. Closing here happens while both still exist.
  ~RasterClientTest() override { proxy_.close(0); }

  // Publishes a reply and waits until the client has read it.
  void reply(std::initializer_list<std::wstring_view> frames) {
    // Messages from one publisher reach a subscriber in the order sent, so once the mark shows up
    // as a status, the reply before it has been read as well. The counter keeps marks apart: the
    // second call waits for "mark 2" and can't be satisfied by the "mark 1" left from the first.
    SendFrames(replies_, frames);
    const std::wstring mark = L"mark " + std::to_wstring(++marks_);
    SendFrames(replies_, {L"status", L"", mark});
    for (int i = 0; i < 500; ++i) {
      std::vector<std::uint8_t> bytes;
      std::wstring extra;
      std::wstring error;
      // Called only because getImage reads the waiting replies on its way. The id "nobody" belongs
      // to no request, so the result is ignored and no image a test is waiting for gets taken.
      // With 500 rounds and a pause of 2 ms in each, the helper gives up after a second or a
      // little more.
      static_cast<void>(proxy_.getImage(L"nobody", bytes, extra, error));
      if (!statuses_.empty() && statuses_.back() == mark) return;
      std::this_thread::sleep_for(2ms);
    }
    ADD_FAILURE() << "the client never read the reply";
  }

  // Looks up to 20 times with 2 ms pauses, so a false answer costs at least 40 ms. Frames of
  // another kind are thrown away, and a request that is found is consumed too, so a second call
  // would need a second request.
  [[nodiscard]] bool published() {
    std::vector<std::wstring> frames;
    for (int i = 0; i < 20; ++i) {
      if (ReceiveFrames(requests_, frames, 3) && frames[0] == L"diagramRasterize") return true;
      std::this_thread::sleep_for(2ms);
    }
    return false;
  }

  // Members are destroyed from the bottom up, so the context must stay above the sockets and the
  // client that use it, and the clock above the client that is constructed with it.
  zmq::context_t context_{1};
  FakeClock clock_;
  CSvgRasterizerProxy proxy_{0, clock_};
  zmq::socket_t requests_{context_, zmq::socket_type::sub};
  zmq::socket_t replies_{context_, zmq::socket_type::pub};
  std::vector<std::wstring> statuses_;
  std::vector<std::wstring> errors_;
  int marks_ = 0;
};

TEST_F(RasterClientTest, OptionsThatAreNotAnObjectAreRefusedWithoutPublishing) {
  // The three texts fail in different ways: "[]" and "7" are valid JSON but no objects, while "{"
  // does not parse at all. They share code 9; an empty request id gives 10 even with good options.
  for (const wchar_t* options : {L"[]", L"{", L"7"}) {
    EXPECT_EQ(proxy_.sendRasterizeRequest(L"id", L"<svg/>", options), 9);
  }
  EXPECT_EQ(proxy_.sendRasterizeRequest(L"", L"<svg/>", L"{}"), 10);
  std::vector<std::uint8_t> bytes;
  std::wstring extra;
  std::wstring error;
  // Called directly, the client reports the refusal by its code alone and leaves the error text
  // empty. The same call through kDiagramRasterizer below returns the same code but fills in a
  // text.
  EXPECT_EQ(proxy_.rasterizeImage(L"<svg/>", bytes, L"[]", extra, error, {}, 1000), 9);
  EXPECT_EQ(error, L"");
  // The form items' view of the client names every failure.
  kDiagramRasterizer& forms = proxy_;
  EXPECT_EQ(forms.RasterizeImage(L"<svg/>", bytes, L"[]", extra, error, {}, 1000), 9);
  EXPECT_EQ(error, L"JSON parse error");
  // Covers all the refused calls above at once: a request published by one of them would still be
  // waiting in requests_.
  EXPECT_FALSE(published());
}

TEST_F(RasterClientTest, ARequestCarriesItsDataAndIdAndIsPendingUntilAnswered) {
  const std::wstring id = newRequestId();
  ASSERT_EQ(id.size(), 36u);
  // The options already hold a "data" member to show that it is overwritten in place: the expected
  // text keeps it second, now with the SVG, and puts requestId at the end.
  ASSERT_EQ(proxy_.sendRasterizeRequest(id, L"<svg/>", LR"({"image":true,"data":"old"})"), 0);
  std::vector<std::wstring> frames;
  for (int i = 0; i < 100 && !ReceiveFrames(requests_, frames, 3); ++i) {
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_EQ(frames, (std::vector<std::wstring>{
                        L"diagramRasterize", id,
                        LR"({"image":true,"data":"<svg/>","requestId":")" + id + LR"("})"}));
  std::vector<std::uint8_t> bytes;
  std::wstring extra;
  std::wstring error;
  // Code 21 means still pending, and it comes with an empty error text because waiting is no
  // failure. The entry survives the question, so the same id can be asked again after the reply.
  EXPECT_EQ(proxy_.getImage(id, bytes, extra, error), 21);
  EXPECT_EQ(error, L"");
  reply({L"diagramImage", id, kHelloUrl, L"{\"w\":2}"});
  EXPECT_EQ(proxy_.getImage(id, bytes, extra, error), 0);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hello");
  EXPECT_EQ(extra, L"{\"w\":2}");
  // Taken: the entry is gone.
  EXPECT_EQ(proxy_.getImage(id, bytes, extra, error), 10);
  EXPECT_EQ(error, L"getImage: Rasterizer error");
}

// With a limit of 0 the wait ends in 18 before the step callback has run once. The time-out does
// not drop the request: the second wait on the same id ends in 18 again, this time after exactly
// two steps within its limit of 100.
TEST_F(RasterClientTest, ATimeOutOfZeroTakesNoStep) {
  ASSERT_EQ(proxy_.sendRasterizeRequest(L"id-0", L"<svg/>", L"{}"), 0);
  int steps = 0;
  std::vector<std::uint8_t> bytes;
  std::wstring extra;
  std::wstring error;
  EXPECT_EQ(proxy_.waitForImage(
                L"id-0", bytes, extra, error, [&] { ++steps; }, 0),
            18);
  EXPECT_EQ(error, L"waitForImage: Timeout occurred");
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(proxy_.waitForImage(
                L"id-0", bytes, extra, error, [&] { ++steps; }, 100),
            18);
  EXPECT_EQ(steps, 2);
}

// When both members are present, "message" wins over "summary"; the summary serves only when there
// is no message. The caller gets the chosen text with code 10, while the error handler gets the
// whole JSON as it arrived.
TEST_F(RasterClientTest, AnExceptionReplyGivesItsMessageOrSummary) {
  struct Case {
    const wchar_t* data;
    const wchar_t* error;
  };
  for (const Case c :
       {Case{LR"({"summary":"s"})", L"s"}, Case{LR"({"message":"m","summary":"s"})", L"m"}}) {
    // A new id for each case keeps the second exception from meeting an entry of the first.
    const std::wstring id = newRequestId();
    ASSERT_EQ(proxy_.sendRasterizeRequest(id, L"<svg/>", L"{}"), 0);
    reply({L"exception", id, c.data, L""});
    std::vector<std::uint8_t> bytes;
    std::wstring extra;
    std::wstring error;
    EXPECT_EQ(proxy_.getImage(id, bytes, extra, error), 10);
    EXPECT_EQ(error, c.error);
    ASSERT_FALSE(errors_.empty());
    EXPECT_EQ(errors_.back(), c.data);
  }
}

// An image whose id was never requested is stored all the same. Age alone does not remove it: the
// purge runs when the next request is sent, which is why each case sends one after moving the
// clock. At 299 seconds the image can still be fetched with code 0; at 301, past the limit of 300,
// the id is unknown and gives 10.
TEST_F(RasterClientTest, RepliesOfUnknownIdsGoWithTheFirstPurgeAfterFiveMinutes) {
  struct Case {
    const char* name;
    std::chrono::seconds wait;
    int code;
  };
  for (const Case c : {Case{"kept", 299s, 0}, Case{"purged", 301s, 10}}) {
    SCOPED_TRACE(c.name);
    // The wait is part of the id, giving stray-299 and stray-301, so the cases can't share an
    // entry although they use the same client and a clock that keeps running.
    const std::wstring stray = L"stray-" + std::to_wstring(c.wait.count());
    reply({L"diagramImage", stray, kHelloUrl, L""});
    clock_.advance(c.wait);
    ASSERT_EQ(proxy_.sendRasterizeRequest(newRequestId(), L"<svg/>", L"{}"), 0);
    std::vector<std::uint8_t> bytes;
    std::wstring extra;
    std::wstring error;
    EXPECT_EQ(proxy_.getImage(stray, bytes, extra, error), c.code);
  }
}

TEST_F(RasterClientTest, WaitUntilReadyTwiceAnswersAtOnceTheSecondTime) {
  // Both messages are queued before the wait starts. The first call has to pass the plain status
  // on to the handler and go on to the ready message, instead of stopping at whatever comes first.
  SendFrames(replies_, {L"status", L"", L"loading"});
  SendFrames(replies_, {L"rasterizerReady", L"", L"Rasterizer browser 1 is online"});
  EXPECT_EQ(proxy_.waitUntilReady(), 0);
  EXPECT_EQ(proxy_.onlineCount(), 1);
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(proxy_.waitUntilReady(), 0);
  // The limit of 40 ms shows that the second call relies on the remembered ready state: no further
  // ready message is sent that could end a new wait.
  EXPECT_LT(std::chrono::steady_clock::now() - before, 40ms);
  EXPECT_EQ(statuses_.back(), L"Rasterizer instance is online");
  EXPECT_NE(std::find(statuses_.begin(), statuses_.end(), L"loading"), statuses_.end());
}

// A failed start ends the wait with its own code 20, distinct from the 18 of a time-out. The
// status handler gets the third frame with "Rasterizer " put before it.
TEST_F(RasterClientTest, AFailedStartOfThePoolGivesTwenty) {
  SendFrames(replies_, {L"rasterizerInitFailed", L"", L"browser init failed"});
  EXPECT_EQ(proxy_.waitUntilReady(), 20);
  EXPECT_EQ(statuses_.back(), L"Rasterizer browser init failed");
}

// Without a handshake there is nobody to wait for, so the wait gives 18 at once and closing
// doesn't linger either; both together must stay below a second. The client must also publish
// nothing, not even on closing.
TEST(RasterClientWithoutPool, WaitsForNothingBeforeAHandshake) {
  zmq::context_t context(1);
  CSvgRasterizerProxy proxy(0);
  const auto client = GetRasterizerEndpoints(true, true);
  ASSERT_EQ(proxy.bindSockets(context, client.request, client.reply), 0);
  // The subscriber is connected and given 20 ms to register before the client acts, so that an
  // empty socket at the end means silence and not a subscription that came too late.
  zmq::socket_t pool(context, zmq::socket_type::sub);
  pool.set(zmq::sockopt::linger, 0);
  pool.connect(GetRasterizerEndpoints(true, false).request);
  pool.set(zmq::sockopt::subscribe, "");
  std::this_thread::sleep_for(20ms);
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(proxy.waitUntilReady(), 18);
  proxy.close();
  EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
  std::vector<std::wstring> frames;
  EXPECT_FALSE(ReceiveFrames(pool, frames, 3));
}

// ---- Client and pool together ----

class RasterClientPoolTest : public testing::Test {
 protected:
  RasterClientPoolTest() {
    const auto server = GetRasterizerEndpoints(true, false);
    const auto client = GetRasterizerEndpoints(true, true);
    // The fake browser reports ready by pushing the record a page would send, with its own browser
    // number. The lambda goes through pool_, so the pool must be created and assigned before
    // start() is called, as it is below.
    handler_.setReady([this](int browser) {
      pool_->pushPageRecord(EditorMessage::create(LR"({"action":"onRasterizerReady"})", browser));
    });
    pool_ = std::make_unique<CSvgRasterizerPool>(handler_, context_, L"{}", 2, server.request,
                                                 server.reply, clock_, nullptr);
    std::wstring error;
    EXPECT_EQ(pool_->start(error), 0);
    EXPECT_EQ(proxy_.bindSockets(context_, client.request, client.reply), 0);
    EXPECT_EQ(proxy_.handshake(), 0);
    EXPECT_EQ(proxy_.waitUntilReady(), 0);
    // The address of the fixture makes the folder name differ between fixtures alive at the same
    // time in one process.
    folder_ = std::filesystem::temp_directory_path() /
              ("raster-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(folder_);
  }
  // The client closes while the pool is still there to hear it, then the pool goes, and the folder
  // is removed last, when neither can be using it.
  ~RasterClientPoolTest() override {
    proxy_.close();
    pool_.reset();
    std::filesystem::remove_all(folder_);
  }

  // Every page call of a rasterize is answered with the given record text, %ID% the request id.
  void answer(const std::wstring& record) {
    handler_.setAnswer(
        [this, record](int browser, const std::wstring& function, const std::wstring& argument) {
          if (function != L"diagramRasterize") return;
          // The argument must begin with the request id in single quotes. For 'abc',... the next
          // quote is at 4, so substr(1, 3) yields abc.
          const std::wstring id = argument.substr(1, argument.find(L'\'', 1) - 1);
          std::wstring text = record;
          // The record must contain %ID%: when find comes back with npos, replace throws
          // std::out_of_range.
          text.replace(text.find(L"%ID%"), 4, id);
          pool_->pushPageRecord(EditorMessage::create(text, browser));
        });
  }

  // A file that can't be opened reads as an empty string, which is what the missing_folder case
  // expects as contents.
  [[nodiscard]] std::string read(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  zmq::context_t context_{1};
  FakeClock clock_;
  FakeHandler handler_;
  CSvgRasterizerProxy proxy_{0, clock_};
  std::unique_ptr<CSvgRasterizerPool> pool_;
  std::filesystem::path folder_;
};

TEST_F(RasterClientPoolTest, AnImageComesBackThroughThePool) {
  // The value is plain base64 here, without the data URL prefix, and decodes just the same. The
  // "argument" object comes back in extra as compact JSON text.
  answer(LR"({"action":"diagramImage","requestId":"%ID%","value":"aGVsbG8=","argument":{"a":1}})");
  std::vector<std::uint8_t> bytes;
  std::wstring extra;
  std::wstring error;
  EXPECT_EQ(proxy_.rasterizeImage(L"<svg/>", bytes, L"{}", extra, error, {}, 5000), 0);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hello");
  EXPECT_EQ(extra, LR"({"a":1})");
  EXPECT_EQ(error, L"");
  // The same through the form items' view of the client.
  answer(LR"({"action":"diagramImage","requestId":"%ID%","value":"aGk=","argument":{"b":2}})");
  kDiagramRasterizer& forms = proxy_;
  EXPECT_EQ(forms.RasterizeImage(L"<svg/>", bytes, L"{}", extra, error, {}, 5000), 0);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hi");
  EXPECT_EQ(extra, LR"({"b":2})");
}

// One outcome of writing an image to a file: the page's record and the request options go in; the
// code, what the target file then holds and the error text are expected back. For a missing folder
// the error is only the part that follows the path.
struct FileCase {
  const char* name;
  const wchar_t* record;
  const wchar_t* options;
  int code;
  const char* contents;
  const wchar_t* error;
  // The target lies in a folder that does not exist.
  bool missingFolder = false;
};

class RasterClientImageFile : public RasterClientPoolTest,
                              public testing::WithParamInterface<FileCase> {};

TEST_P(RasterClientImageFile, TheFileIsReplacedOnlyBySuccess) {
  const FileCase& c = GetParam();
  answer(c.record);
  const auto target = c.missingFolder ? folder_ / "gone" / "out.png" : folder_ / "out.png";
  const std::wstring path = fw::Utf8ToWide(target.string());
  // The temporary stream is closed at the end of the statement, so "old" is on disk before the
  // call and shows afterwards whether the file was touched.
  if (!c.missingFolder) std::ofstream(target, std::ios::binary) << "old";
  std::wstring extra;
  std::wstring error;
  EXPECT_EQ(proxy_.diagramRasterize(L"<svg/>", path, c.options, extra, error, {}, 5000), c.code);
  EXPECT_EQ(error, c.missingFolder ? path + c.error : c.error);
  EXPECT_EQ(read(target), c.contents);
  // Exactly one entry means that neither success nor failure leaves a helper file beside the
  // target. With a missing folder the count is 0, so the folder is not created on the way.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                          std::filesystem::directory_iterator()),
            c.missingFolder ? 0 : 1);
}

// The option "encoding":"base64" turns decoding off, so as_received writes the value as it came,
// while "***" without that option can't be decoded and leaves the old file. The names use
// underscores because GoogleTest accepts no spaces in them.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RasterClientImageFile,
    testing::Values(
        FileCase{
            "decoded",
            LR"({"action":"diagramImage","requestId":"%ID%","value":"data:image/png;base64,aGVsbG8="})",
            L"{}", 0, "hello", L""},
        FileCase{"as_received",
                 LR"({"action":"diagramImage","requestId":"%ID%","value":"<svg>x</svg>"})",
                 LR"({"encoding":"base64"})", 0, "<svg>x</svg>", L""},
        FileCase{"page_failure",
                 LR"({"action":"error","requestId":"%ID%","value":{"message":"no map"}})", L"{}",
                 10, "old", L"Rasterizer error: no map"},
        FileCase{"undecodable", LR"({"action":"diagramImage","requestId":"%ID%","value":"***"})",
                 L"{}", 10, "old", L"export image decode error"},
        FileCase{"missing_folder",
                 LR"({"action":"diagramImage","requestId":"%ID%","value":"aGVsbG8="})", L"{}", 12,
                 "", L" open error: No such file or directory", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The close travels through the sockets, so the test has to wait for it to reach the handler. It
// is one call with browser -1, not one for a numbered browser. The fixture closes the client again
// afterwards, so a second close must be tolerated.
TEST_F(RasterClientPoolTest, CloseIsAnsweredAndEndsThePool) {
  proxy_.close();
  ASSERT_TRUE(handler_.waitForCount(L"close", 1));
  EXPECT_EQ(handler_.callsOf(L"close").back().browser, -1);
}

// ---- Fitted sizes ----

struct FitCase {
  int width;
  int height;
  int fittedWidth;
  int fittedHeight;
};

class FittedSize : public testing::TestWithParam<FitCase> {};

TEST_P(FittedSize, IsClampedAndShrunkToTheAspect) {
  const FitCase& c = GetParam();
  JsonDocument document;
  makeImageRequestOptions(document, L"thumb", true, false, c.width, c.height, 5, L"ft", 96, -1);
  EXPECT_EQ(JsonUtil::GetInt(document, L"width", -1), c.fittedWidth);
  EXPECT_EQ(JsonUtil::GetInt(document, L"height", -1), c.fittedHeight);
  EXPECT_EQ(document.FindMember(L"viewKey"), document.MemberEnd());
}

// The rows agree with holding each side to 600..2400 and then shrinking one side back to the
// requested ratio. 300x200 becomes 600x600 and then 600x400; 500x2000 becomes 600x2000 and then
// 500x2000 again, so a side may end below 600. A height of 0 has no ratio, so 800x0 stays at
// 800x600.
INSTANTIATE_TEST_SUITE_P(Sizes, FittedSize,
                         testing::Values(FitCase{300, 200, 600, 400},
                                         FitCase{3000, 3000, 2400, 2400},
                                         FitCase{1000, 500, 1000, 500},
                                         FitCase{500, 2000, 500, 2000}, FitCase{800, 0, 800, 600},
                                         FitCase{2400, 600, 2400, 600},
                                         FitCase{599, 2401, 599, 2400}));

TEST(ImageRequestOptions, KeepTheirOrderAndTheViewKey) {
  JsonDocument document;
  // The two flags come out in the opposite order: the first argument, false, is includeAttachments
  // and the second, true, is includeFieldMeasurements. Comparing the whole text pins the member
  // order as well as the values.
  makeImageRequestOptions(document, L"print", false, true, 1000, 1000, 2, L"m", 300, 4);
  EXPECT_EQ(JsonUtil::ToString(document),
            LR"({"image":true,"context":"print","format":"image/png","width":1000,"height":1000,)"
            LR"("margin":2,"uom":"m","includePrefix":false,"resolutionPixels":300,)"
            LR"("includeFieldMeasurements":true,"includeAttachments":false,"ignoreMapError":true,)"
            LR"("viewKey":4})");
}

TEST(ImageRequestOptions, InchesAndPixelsCarryTheirUnits) {
  JsonDocument inches;
  // Inch sizes are written as strings with six decimals and a unit, so 6.5 becomes "6.500000 in",
  // while pixel sizes below stay plain numbers.
  makeImageRequestOptionsInches(inches, L"pdf", true, false, 6.5, 4, 0.25, L"ft", 300, L"inch", -1);
  EXPECT_EQ(JsonUtil::ToString(inches),
            LR"({"image":true,"context":"pdf","format":"image/png","width":"6.500000 in",)"
            LR"("height":"4.000000 in","margin":"0.250000 in","uom":"ft","resolutionPixels":300,)"
            LR"("resolutionUnit":"inch","includePrefix":false,"includeFieldMeasurements":false,)"
            LR"("includeAttachments":true,"ignoreMapError":true})");
  JsonDocument pixels;
  // A view key of 0 is a real key and is written; only -1, as in the call above, leaves the member
  // out. The resolution unit is "inch" here without being passed.
  makeImageRequestOptionsPixels(pixels, L"export", false, false, 800, 600, 0, L"m", 96,
                                L"image/jpeg", 0);
  EXPECT_EQ(JsonUtil::ToString(pixels),
            LR"({"image":true,"context":"export","format":"image/jpeg","width":800,"height":600,)"
            LR"("margin":0,"uom":"m","resolutionPixels":96,"resolutionUnit":"inch",)"
            LR"("includePrefix":false,"includeFieldMeasurements":false,"includeAttachments":false,)"
            LR"("ignoreMapError":true,"viewKey":0})");
}

TEST(RasterizerCreateOptions, ListTheMembersInTheirOrder) {
  // The text is compared as a whole, so a changed default, a new member or a different order fails
  // here.
  EXPECT_EQ(makeRasterizerCreateOptions(),
            LR"({"ready":"onRasterizerReady","editorType":"rasterizer","title":"Rasterizer",)"
            LR"("serviceUrl":"no-server","userId":"no-user","computerId":"no-computer",)"
            LR"("requestTimeout":30000,"showToolbar":false,"readOnlyMode":true,)"
            LR"("maxLogExceptions":20,"beginZIndex":50,"maxImportedImageSize":6250000,)"
            LR"("scaledJPEGImageQuality":0.65,"viewAreasEnabled":false,)"
            LR"("localRasterizerEnabled":true,"showEmptyDiagramInfo":false,"features":["GIS"]})");
}

}  // namespace
}  // namespace svg
