// Tests of the local scheme's server over the resource database: the addresses of our origin and
// the ones it refuses, decoding and lower-casing of paths, the template routes, every failure with
// its one log record, the read-only reader, and lookups from several threads.
#include "svgeditor/LocalSchemeServer.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TestTreePaths.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "svgeditor/EditorResourcePacker.h"

namespace svgeditor_local_scheme_server_test {
namespace {

namespace fs = std::filesystem;
using svg::LocalResponse;
using svg::LocalSchemeServer;
using Status = LocalResponse::Status;

// The log scope that the tests below count records under; a record under another scope would not
// be counted.
constexpr const char* kScope = "LocalSchemeServer::ServeLocalRequest";
// The whole text of the record for a request to a reader that is not open. It is logged as kExc,
// unlike a missing key, which is kErr.
constexpr const char* kUnopened =
    "Exception caught: Web editor resource database unopened - unable to load resources";
const fs::path kFixture = fs::path(PYR_SOURCE_TREE) / "tests/svgeditor/web-fixture";

// Binary mode keeps the bytes unchanged for comparison with a response body. A file that cannot be
// opened reads as an empty string, so the callers check the status as well.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes a database file with the rows exactly as given: {path, mimeType, content}.
struct Row {
  std::string path;
  std::string mimeType;
  std::string content;
};

// Expects a file without an items table, normally one that does not exist yet, and creates it. An
// ASSERT failing here leaves only this function: the caller goes on, with the failure recorded.
void WriteRows(const fs::path& file, const std::vector<Row>& rows) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(db, "CREATE TABLE items (path TEXT PRIMARY KEY, mimeType TEXT, content BLOB)",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_stmt* insert = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO items VALUES (?, ?, ?)", -1, &insert, nullptr),
            SQLITE_OK);
  for (const Row& row : rows) {
    // A statement that has been stepped must be reset before it takes new bindings; on the first
    // row this changes nothing.
    sqlite3_reset(insert);
    // Lengths are passed so that null bytes survive. An empty string still has a non-null pointer,
    // so it is stored as an empty value and not as NULL.
    sqlite3_bind_text(insert, 1, row.path.data(), static_cast<int>(row.path.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, row.mimeType.data(), static_cast<int>(row.mimeType.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_blob(insert, 3, row.content.data(), static_cast<int>(row.content.size()),
                      SQLITE_TRANSIENT);
    // path is the primary key, so a row given twice would fail here.
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE) << row.path;
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

// kLocalOrigin ends in "/", so paths are given without a leading one. Nothing is escaped: a caller
// writes %20 for a blank itself.
std::string Url(const std::string& path) { return std::string(svg::kLocalOrigin) + path; }

// A server over the fixture web folder, packed by the packer.
class FixtureServerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The database has to be written before the reader opens it, because open throws on a missing
    // file and does not create one.
    svg::WriteResourceDatabase(svg::ListWebResources(kFixture), database_);
    server_.database().open(database_.string());
  }

  // The order of the members matters: database_ is initialized from tree_, and server_, declared
  // last, is destroyed first, so the reader is gone before the tree.
  const test::TempTree tree_;
  const fs::path database_ = fw::ToPosixPath(tree_.Path("editor_resource_prod.db"));
  LocalSchemeServer server_;
};

TEST_F(FixtureServerTest, ServesEveryPackedFileWithItsMimeType) {
  const test::LogCapture log;
  const std::vector<std::pair<std::string, std::string>> files{
      {"cef_editor.html", "text/html"},       {"rasterizer.html", "text/html"},
      {"editor/main.mjs", "text/javascript"}, {"editor/Toolbar.JS", "text/javascript"},
      {"editor/style.css", "text/css"},       {"editor/strings.json", "application/json"},
      {"img/arrow.svg", "image/svg+xml"},     {"img/dot.png", "image/png"},
      {"docs/read me.txt", "text/plain"},
  };
  for (const auto& [file, mimeType] : files) {
    std::string path = file;
    // A blank cannot stand in an address as it is, so it is escaped for the request. The fixture
    // is still read under its unescaped name.
    if (const auto blank = path.find(' '); blank != std::string::npos) {
      path.replace(blank, 1, "%20");
    }
    const LocalResponse response = server_.ServeLocalRequest(Url(path));
    EXPECT_EQ(response.status, Status::kServed) << file;
    EXPECT_EQ(response.mimeType, mimeType) << file;
    EXPECT_EQ(response.body, ReadFile(kFixture / file)) << file;
  }
  // These exist in the fixture folder but were left out when it was packed, so the server does not
  // know them.
  for (const char* left : {"README.md", "readme.md", "tests/page_test.js"}) {
    EXPECT_EQ(server_.ServeLocalRequest(Url(left)).status, Status::kNotFound) << left;
  }
  // The three misses account for all the error records; the nine served files added none.
  EXPECT_EQ(log.CountSeverity(Log::kErr), 3);
}

struct AddressCase {
  const char* url;
  const char* file;  // below the fixture; null: not found
};

// The fixture is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class AddressTest : public FixtureServerTest, public testing::WithParamInterface<AddressCase> {};

TEST_P(AddressTest, ServesTheFileTheAddressNames) {
  const LocalResponse response = server_.ServeLocalRequest(GetParam().url);
  if (GetParam().file == nullptr) {
    EXPECT_EQ(response.status, Status::kNotFound);
    // A miss must carry no partial or substitute content.
    EXPECT_TRUE(response.body.empty());
  } else {
    EXPECT_EQ(response.status, Status::kServed);
    EXPECT_EQ(response.body, ReadFile(kFixture / GetParam().file));
  }
}

// Scheme, host and path match in any case, and the query and fragment are cut off before the
// lookup. Escapes are decoded before the path is lower-cased: "%4Dain.mjs" becomes "Main.mjs" and
// then "main.mjs". "+" is not a blank, and a doubled slash is not collapsed. An address of our
// origin without a path counts as not found, not as foreign.
INSTANTIATE_TEST_SUITE_P(
    Paths, AddressTest,
    testing::Values(AddressCase{"EMBRIX-WEB://LocalHost/Cef_Editor.html", "cef_editor.html"},
                    AddressCase{"embrix-web://localhost/cef_editor.html?c=e30=", "cef_editor.html"},
                    AddressCase{"embrix-web://localhost/rasterizer.html#top", "rasterizer.html"},
                    AddressCase{"embrix-web://localhost/rasterizer.html?c=1#top",
                                "rasterizer.html"},
                    AddressCase{"embrix-web://localhost/docs/read%20me.txt", "docs/read me.txt"},
                    AddressCase{"embrix-web://localhost/DOCS/READ%20ME.TXT", "docs/read me.txt"},
                    AddressCase{"embrix-web://localhost/editor/%4Dain.mjs", "editor/main.mjs"},
                    AddressCase{"embrix-web://localhost/editor/toolbar.js", "editor/Toolbar.JS"},
                    // Escapes that would change the path stay as written.
                    AddressCase{"embrix-web://localhost/editor%2Fmain.mjs", nullptr},
                    AddressCase{"embrix-web://localhost/cef_editor.html%3Fc=1", nullptr},
                    AddressCase{"embrix-web://localhost/cef_editor.html%23top", nullptr},
                    AddressCase{"embrix-web://localhost/docs/read+me.txt", nullptr},
                    AddressCase{"embrix-web://localhost//cef_editor.html", nullptr},
                    AddressCase{"embrix-web://localhost/", nullptr},
                    AddressCase{"embrix-web://localhost", nullptr}));

TEST_F(FixtureServerTest, ForeignAddressesAreRefusedWithoutALogRecord) {
  const test::LogCapture log;
  // The addresses vary one part at a time: a host that merely begins or ends with ours, a port
  // (even an empty one), user information, a trailing dot, the numeric address, missing slashes,
  // and another scheme. A match on a prefix of the text would let some of them through.
  for (const char* url : {
           "embrix-web://localhost.example.com/cef_editor.html",
           "embrix-web://evil.localhost/cef_editor.html",
           "embrix-web://localhost:8080/cef_editor.html",
           "embrix-web://localhost:/cef_editor.html",
           "embrix-web://user@localhost/cef_editor.html",
           "embrix-web://localhost@example.com/cef_editor.html",
           "embrix-web://localhost./cef_editor.html",
           "embrix-web://127.0.0.1/cef_editor.html",
           "embrix-web:///cef_editor.html",
           "embrix-web:/localhost/cef_editor.html",
           "embrix-web:cef_editor.html",
           "embrix-webx://localhost/cef_editor.html",
           "http://localhost/cef_editor.html",
           "https://localhost/cef_editor.html",
           " embrix-web://localhost/cef_editor.html",
           "",
       }) {
    EXPECT_EQ(server_.ServeLocalRequest(url).status, Status::kForeign) << url;
    // The predicate and the server have to agree, so each address is put to both.
    EXPECT_FALSE(svg::IsLocalOrigin(url)) << url;
  }
  // Unlike a missing key, a foreign address leaves no record of any severity.
  EXPECT_TRUE(log.Empty());
  EXPECT_TRUE(svg::IsLocalOrigin(svg::kLocalOrigin));
}

TEST_F(FixtureServerTest, AMissingKeyIsOneLogRecordAndTheNextRequestIsServed) {
  const test::LogCapture log;
  EXPECT_EQ(server_.ServeLocalRequest(Url("Editor/Nothing.js")).status, Status::kNotFound);
  // The record names the key as it was looked up, in lower case, and not as it was requested.
  EXPECT_EQ(log.Count(Log::kErr, kScope, "Failed to locate resource editor/nothing.js"), 1);
  EXPECT_EQ(log.CountSeverity(Log::kErr), 1);
  // Asked twice, so that a lookup following a miss and one following a hit are both covered.
  EXPECT_TRUE(server_.ServeLocalRequest(Url("cef_editor.html")).found());
  EXPECT_TRUE(server_.ServeLocalRequest(Url("cef_editor.html")).found());
  EXPECT_EQ(log.CountSeverity(Log::kErr), 1);
}

// Rows as a database may hold them, whatever the packer writes.
class StoredRowsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Each row stands for one case: a capital in the stored path, its lower-case counterpart, no
    // content, no MIME type, a path beyond ASCII, and content with null bytes.
    WriteRows(database_, {{"Capital.html", "text/html", "capital"},
                          {"capital.css", "text/css", "lower"},
                          {"empty.js", "text/javascript", ""},
                          {"nomime.css", "", "body{}"},
                          {"caf\xc3\xa9.txt", "text/plain", "caf\xc3\xa9"},
                          {"bytes.bin", "application/octet-stream", std::string("\0\xff\0", 3)}});
    server_.database().open(database_.string());
  }

  const test::TempTree tree_;
  const fs::path database_ = fw::ToPosixPath(tree_.Path("rows.db"));
  LocalSchemeServer server_;
};

TEST_F(StoredRowsTest, AStoredPathWithCapitalsIsNeverFound) {
  const test::LogCapture log;
  // The request is folded to "capital.html" and compared case-sensitively with the stored
  // "Capital.html", so even the exact spelling misses.
  for (const char* path : {"Capital.html", "capital.html", "CAPITAL.HTML"}) {
    EXPECT_EQ(server_.ServeLocalRequest(Url(path)).status, Status::kNotFound) << path;
  }
  EXPECT_EQ(log.Count(Log::kErr, kScope, "Failed to locate resource capital.html"), 3);
  // A capital in the request does no harm as long as the stored path is lower-case.
  EXPECT_EQ(server_.ServeLocalRequest(Url("CAPITAL.css")).body, "lower");
}

TEST_F(StoredRowsTest, ARowWithoutContentOrMimeTypeIsOneLogRecordEach) {
  for (const char* key : {"empty.js", "nomime.css"}) {
    // A new capture for each key, so the counts below start from zero each time.
    const test::LogCapture log;
    EXPECT_EQ(server_.ServeLocalRequest(Url(key)).status, Status::kNotFound) << key;
    EXPECT_EQ(log.Count(Log::kErr, kScope, std::string("getResource for ") + key + " failed."), 1);
    EXPECT_EQ(log.CountSeverity(Log::kErr), 1);
    // The row exists but is unusable. That is an ordinary error and not an exception, which kExc
    // would show.
    EXPECT_EQ(log.CountSeverity(Log::kExc), 0);
    // The reader stays open.
    EXPECT_TRUE(server_.ServeLocalRequest(Url("capital.css")).found());
  }
}

TEST_F(StoredRowsTest, ContentIsServedByteForByte) {
  const LocalResponse response = server_.ServeLocalRequest(Url("bytes.bin"));
  EXPECT_EQ(response.mimeType, "application/octet-stream");
  // A body treated as a C string would end before its first byte, which is null.
  EXPECT_EQ(response.body, std::string("\0\xff\0", 3));
}

TEST_F(StoredRowsTest, EscapedUtf8IsDecodedOnlyWhenWellFormed) {
  // C3 A9 is the UTF-8 form of one letter, and the hex digits of an escape may be in either case.
  EXPECT_EQ(server_.ServeLocalRequest(Url("caf%C3%A9.txt")).body, "caf\xc3\xa9");
  EXPECT_EQ(server_.ServeLocalRequest(Url("CAF%c3%a9.TXT")).body, "caf\xc3\xa9");
  const test::LogCapture log;
  // C3 announces a second byte that "." cannot be, and E9 alone is incomplete too. Both escapes
  // stay as text, and lower-casing then turns "%C3" into "%c3", which is how the log shows them.
  EXPECT_FALSE(server_.ServeLocalRequest(Url("caf%C3.txt")).found());
  EXPECT_FALSE(server_.ServeLocalRequest(Url("caf%E9.txt")).found());
  EXPECT_EQ(log.Count(Log::kErr, kScope, "Failed to locate resource caf%c3.txt"), 1);
  EXPECT_EQ(log.Count(Log::kErr, kScope, "Failed to locate resource caf%e9.txt"), 1);
}

TEST(LocalSchemeServerTest, AReaderNeverOpenedAnswersEachRequestWithOneLogRecord) {
  LocalSchemeServer server;
  // One capture covers both requests, so the count goes from 1 to 2: the message is repeated per
  // request and not given just once.
  const test::LogCapture log;
  EXPECT_FALSE(server.database().isOpen());
  EXPECT_EQ(server.ServeLocalRequest(Url("cef_editor.html")).status, Status::kNotFound);
  EXPECT_EQ(log.Count(Log::kExc, kScope, kUnopened), 1);
  EXPECT_EQ(server.ServeLocalRequest(Url("cef_editor.html")).status, Status::kNotFound);
  EXPECT_EQ(log.Count(Log::kExc, kScope, kUnopened), 2);
  EXPECT_EQ(log.CountSeverity(Log::kErr), 0);
}

struct FailedOpenCase {
  const char* name;
  // A plain function pointer is enough, because the lambdas in the list below capture nothing.
  void (*make)(const fs::path& file);
  // The beginning of the exception's text; what follows it is not compared.
  const char* message;
};

class FailedOpenTest : public testing::TestWithParam<FailedOpenCase> {};

TEST_P(FailedOpenTest, ThrowsAndLeavesTheReaderUnopened) {
  const test::TempTree tree;
  tree.WriteFile("good.db");
  const fs::path good = fw::ToPosixPath(tree.Path("good.db"));
  // Removed again so that WriteRows creates the database itself and does not start from an
  // existing file.
  fs::remove(good);
  WriteRows(good, {{"a.js", "text/javascript", "a"}});
  const fs::path file = fw::ToPosixPath(tree.Path("bad.db"));
  // The Missing case does nothing here, so bad.db must not exist before this call.
  GetParam().make(file);

  LocalSchemeServer server;
  server.database().open(good.string());  // a reader that was open closes first
  const test::LogCapture log;
  try {
    server.database().open(file.string());
    FAIL() << "opened";
  } catch (const std::runtime_error& e) {
    // The prefix tells at which stage open failed: at the file itself or at preparing the query.
    EXPECT_TRUE(std::string(e.what()).starts_with(GetParam().message)) << e.what();
  }
  EXPECT_FALSE(server.database().isOpen());
  // good.db holds a.js, so finding it would mean that the earlier connection is still in use after
  // the failed open.
  EXPECT_FALSE(server.ServeLocalRequest(Url("a.js")).found());
  EXPECT_EQ(log.Count(Log::kExc, kScope, kUnopened), 1);
}

// SQLite reads a file's header only when it first needs the content. A text file therefore opens
// without complaint and fails when the query is prepared, just as a real database without an items
// table does. A missing file and a folder fail at the open itself.
INSTANTIATE_TEST_SUITE_P(
    Files, FailedOpenTest,
    testing::Values(FailedOpenCase{"Missing", [](const fs::path&) {},
                                   "Failed to open Web editor resource database"},
                    FailedOpenCase{"Folder",
                                   [](const fs::path& file) { fs::create_directory(file); },
                                   "Failed to open Web editor resource database"},
                    FailedOpenCase{"NotADatabase",
                                   [](const fs::path& file) {
                                     std::ofstream(file)
                                         << "This is no database, only a text of some length "
                                            "that fills more than the header's hundred bytes "
                                            "of a database file.\n";
                                   },
                                   "Failed to prepare Web editor resource database SQL query"},
                    FailedOpenCase{"NoItemsTable",
                                   [](const fs::path& file) {
                                     // A valid database whose only table has another name, so the
                                     // query has nothing to refer to.
                                     sqlite3* db = nullptr;
                                     sqlite3_open(file.c_str(), &db);
                                     sqlite3_exec(db, "CREATE TABLE other (x)", nullptr, nullptr,
                                                  nullptr);
                                     sqlite3_close(db);
                                   },
                                   "Failed to prepare Web editor resource database SQL query"}),
    [](const testing::TestParamInfo<FailedOpenCase>& info) {
      return std::string(info.param.name);
    });

TEST(LocalSchemeServerTest, OpeningAMissingFileDoesNotCreateIt) {
  const test::TempTree tree;
  const fs::path missing = fw::ToPosixPath(tree.Path("missing.db"));
  svg::EditorResourceDatabase database;
  // SQLite's plain open call creates a missing file, so open has to ask for an existing one.
  EXPECT_THROW(database.open(missing.string()), std::runtime_error);
  EXPECT_FALSE(fs::exists(missing));
}

TEST(LocalSchemeServerTest, APathBeginningFileColonIsAFileNotAUri) {
  const test::TempTree tree;
  // The name must begin with "file:" to be mistaken for a URI, so it has to be relative, and the
  // current folder decides where it points.
  fs::current_path(tree.Root());  // each case runs in a process of its own
  // The leading "./" keeps this call from reading the name as a URI, whatever SQLite's settings
  // are.
  WriteRows("./file:rows.db?mode=ro", {{"a.js", "text/javascript", "a"}});
  // Read as a URI, "file:rows.db?mode=ro" would name this file. The bodies differ, so the "a"
  // below proves that the name was taken literally.
  WriteRows("rows.db", {{"a.js", "text/javascript", "other"}});
  LocalSchemeServer server;
  server.database().open("file:rows.db?mode=ro");
  EXPECT_EQ(server.ServeLocalRequest(Url("a.js")).body, "a");
}

TEST_F(FixtureServerTest, TheReaderLeavesTheFileAsItWasAndNeverHoldsItBetweenLookups) {
  // Compared byte for byte after one hit and one miss, since both end a lookup in different ways.
  const std::string before = ReadFile(database_);
  ASSERT_TRUE(server_.ServeLocalRequest(Url("cef_editor.html")).found());
  ASSERT_FALSE(server_.ServeLocalRequest(Url("nothing.html")).found());
  EXPECT_EQ(ReadFile(database_), before);
  EXPECT_FALSE(fs::exists(database_.string() + "-journal"));

  // Between lookups another connection may write, and the next lookup reads its row.
  ASSERT_TRUE(server_.ServeLocalRequest(Url("cef_editor.html")).found());
  // The hit just before matters: a lookup that left its statement unfinished would keep a shared
  // lock on the file, and the insert would fail as busy.
  sqlite3* writer = nullptr;
  ASSERT_EQ(sqlite3_open(database_.c_str(), &writer), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(writer, "INSERT INTO items VALUES ('late.js', 'text/javascript', 'x')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(writer);
  sqlite3_close(writer);
  // The new row is visible without reopening, so the reader holds no old view of the file.
  EXPECT_EQ(server_.ServeLocalRequest(Url("late.js")).body, "x");

  server_.database().close();
  EXPECT_FALSE(server_.database().isOpen());
}

TEST_F(FixtureServerTest, LookupsFromSeveralThreadsEachGetTheirOwnFile) {
  const std::vector<std::string> files{"cef_editor.html", "rasterizer.html", "editor/main.mjs",
                                       "img/dot.png"};
  // Sized before the threads start, and each thread changes just its own element, so the counters
  // need no lock.
  std::vector<int> wrong(files.size(), 0);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < files.size(); ++t) {
    // t is captured by value because the loop changes it while the threads run; the rest is shared
    // by reference and outlives them through the joins below.
    threads.emplace_back([&, t] {
      const std::string expected = ReadFile(kFixture / files[t]);
      for (int i = 0; i < 200; ++i) {
        // Misses are counted and checked after the joins. Each thread asks for a different file,
        // so a body mixed up between threads shows as a difference.
        if (server_.ServeLocalRequest(Url(files[t])).body != expected) ++wrong[t];
      }
    });
  }
  // All threads must have ended before the counters are read and before the fixture destroys the
  // server.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(files.size(), 0));
}

TEST_F(FixtureServerTest, TemplateRoutesGetTheRestOfThePathAndTheDecodedQuery) {
  std::vector<std::pair<std::string, std::string>> calls;
  // The route records its arguments and returns a fixed answer, so both sides can be checked: what
  // it was given and whether its response is passed on unchanged.
  server_.setTemplateRoute([&calls](const std::string& rest, const std::string& query) {
    calls.emplace_back(rest, query);
    return LocalResponse{Status::kServed, "application/json", "[]"};
  });
  // The prefix matches in any case, but the rest keeps its capitals, unlike a database key. The
  // fragment is dropped. In the query %20, %26, %2F and %25 are decoded, while %0A, a control
  // character, and "+" stay as written.
  const LocalResponse response = server_.ServeLocalRequest(
      "embrix-web://localhost/No-Server/Templates/group/Fire%20Scene?name=Big%20Fire%26x%2Fy%25"
      "%0A+1#part");
  EXPECT_EQ(response.status, Status::kServed);
  EXPECT_EQ(response.body, "[]");
  // In the path, %2F stays an escape, as decoding it would add a folder level. A request without a
  // query passes an empty string.
  EXPECT_EQ(server_.ServeLocalRequest(Url("no-server/templates/a%2Fb")).status, Status::kServed);
  const std::vector<std::pair<std::string, std::string>> expected{
      {"group/Fire Scene", "name=Big Fire&x/y%%0A+1"}, {"a%2Fb", ""}};
  EXPECT_EQ(calls, expected);

  // Without the trailing "/" the path is a key of the database.
  const test::LogCapture log;
  EXPECT_EQ(server_.ServeLocalRequest(Url("no-server/templates")).status, Status::kNotFound);
  EXPECT_EQ(log.Count(Log::kErr, kScope, "Failed to locate resource no-server/templates"), 1);
  // Still the two calls from above, so the last request did not reach the route.
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(FixtureServerTest, TemplateRoutesWithoutARouteOrAFailingOneAreOneLogRecord) {
  {
    // The inner block ends this capture before the failing route is tried, which keeps the two
    // sets of counts apart.
    const test::LogCapture log;
    EXPECT_EQ(server_.ServeLocalRequest(Url("no-server/templates/group/Fire")).status,
              Status::kNotFound);
    // The rest of the path is logged with its capitals, as a route would have received it.
    EXPECT_EQ(log.Count(Log::kErr, kScope, "No template route for group/Fire"), 1);
    EXPECT_EQ(log.CountSeverity(Log::kErr), 1);
  }
  // The return type is written out because a body that only throws would be deduced as void, which
  // does not fit the route's signature.
  server_.setTemplateRoute([](const std::string&, const std::string&) -> LocalResponse {
    throw std::runtime_error("no template database");
  });
  const test::LogCapture log;
  // The exception stops inside the server: the request ends as not found and the route's own
  // message goes into the log.
  EXPECT_EQ(server_.ServeLocalRequest(Url("no-server/templates/group/Fire")).status,
            Status::kNotFound);
  EXPECT_EQ(log.Count(Log::kExc, kScope, "Exception caught: no template database"), 1);
  // The failure is recorded once, as an exception, and not a second time as a missing resource.
  EXPECT_EQ(log.CountSeverity(Log::kErr), 0);
}

}  // namespace
}  // namespace svgeditor_local_scheme_server_test
