// Tests of the binary archive's byte buffer: flushing when full, refilling across stream
// reads, end of data, wrong-direction use and a failing stream.
#include "fw/core/Archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "fw/core/ArchiveException.h"

namespace fw_core_archive_test {
namespace {

// Multiplying by 7 alone would repeat every 256 bytes; adding i / 256 shifts each block by one, so
// byte 0 is 0 but byte 256 is 1793 mod 256 = 1. A block that is lost, repeated or swapped
// therefore shows up in the comparison.
std::vector<std::uint8_t> Pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
  return bytes;
}

// Hands out at most a few bytes per read, as a pipe or socket may.
class TrickleStream : public fw::ArchiveStream {
 public:
  explicit TrickleStream(std::vector<std::uint8_t> data) : data_(std::move(data)) {}
  std::size_t Read(void* buffer, std::size_t size) override {
    // The count drops to 0 once pos_ reaches the end, which is how the archive learns that no data
    // is left.
    const std::size_t count = std::min({size, std::size_t{7}, data_.size() - pos_});
    std::memcpy(buffer, data_.data() + pos_, count);
    pos_ += count;
    return count;
  }
  // Refuses every write, which RefusedWriteThrowsOnClose relies on.
  bool Write(const void*, std::size_t) override { return false; }

 private:
  std::vector<std::uint8_t> data_;
  std::size_t pos_ = 0;
};

// Gives kNone when the action throws nothing, so a missing throw fails the comparison; exceptions
// of other types pass through to the test runner.
fw::ArchiveException::Cause CauseOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const fw::ArchiveException& e) {
    return e.GetCause();
  }
  return fw::ArchiveException::kNone;
}

TEST(ArchiveException, CausesKeepFrameworkNumbers) {
  using E = fw::ArchiveException;
  const int numbers[] = {E::kNone,      E::kGeneric,  E::kReadOnly, E::kEndOfFile,
                         E::kWriteOnly, E::kBadIndex, E::kBadClass, E::kBadSchema};
  // The array lists the causes in numeric order, so each must equal its index, from kNone as 0 to
  // kBadSchema as 7.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(numbers[i], i);
  const E e(E::kBadClass, L"bad class");
  const fw::Exception& base = e;
  EXPECT_EQ(base.ErrorMessage(), L"bad class");
}

TEST(Archive, StoringFlushesFullBuffersThenRestOnClose) {
  const auto bytes = Pattern(10000);
  fw::MemoryArchiveStream stream;
  fw::Archive archive(stream, fw::Archive::Mode::kStore);
  EXPECT_TRUE(archive.IsStoring());
  EXPECT_FALSE(archive.IsLoading());
  for (std::size_t i = 0; i < fw::Archive::kBufferSize; ++i) archive.WriteByte(bytes[i]);
  EXPECT_TRUE(stream.Data().empty());  // a full buffer waits for the next byte
  for (std::size_t i = fw::Archive::kBufferSize; i < bytes.size(); ++i) {
    archive.WriteByte(bytes[i]);
  }
  // Byte 10000 must fall in the third buffer: two were flushed when their next byte came, and the
  // rest is still held. This needs a kBufferSize with 2 * kBufferSize < 10000 <= 3 * kBufferSize.
  EXPECT_EQ(stream.Data().size(), 2 * fw::Archive::kBufferSize);
  archive.Close();
  EXPECT_EQ(stream.Data(), bytes);
}

TEST(Archive, FlushWritesPartialBuffer) {
  fw::MemoryArchiveStream stream;
  fw::Archive archive(stream, fw::Archive::Mode::kStore);
  archive.WriteByte(1);
  archive.WriteByte(2);
  archive.Flush();
  EXPECT_EQ(stream.Data(), (std::vector<std::uint8_t>{1, 2}));
  archive.WriteByte(3);
  archive.Close();
  // Bytes 1 and 2 appear once: Flush emptied the buffer, so Close adds only the 3.
  EXPECT_EQ(stream.Data(), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(Archive, DestructorClosesStoringArchive) {
  fw::MemoryArchiveStream stream;
  {
    // The inner block ends the archive's life before the check, with no call to Close.
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    archive.WriteByte(42);
  }
  EXPECT_EQ(stream.Data(), (std::vector<std::uint8_t>{42}));
}

TEST(Archive, LoadingRefillsAcrossShortReadsUntilEndOfData) {
  const auto bytes = Pattern(9000);
  TrickleStream stream(bytes);
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  EXPECT_TRUE(archive.IsLoading());
  std::vector<std::uint8_t> read;
  // At seven bytes a read at most, 9000 bytes take at least 1286 reads, so a short read must not
  // be taken for the end of data.
  for (std::size_t i = 0; i < bytes.size(); ++i) read.push_back(archive.ReadByte());
  EXPECT_EQ(read, bytes);
  EXPECT_EQ(CauseOf([&] { (void)archive.ReadByte(); }), fw::ArchiveException::kEndOfFile);
}

TEST(Archive, EmptyStreamIsEndOfFile) {
  fw::MemoryArchiveStream stream;
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  EXPECT_EQ(CauseOf([&] { (void)archive.ReadByte(); }), fw::ArchiveException::kEndOfFile);
}

TEST(Archive, WrongDirectionAndClosedArchiveThrow) {
  fw::MemoryArchiveStream input({1, 2, 3});
  fw::Archive loading(input, fw::Archive::Mode::kLoad);
  EXPECT_EQ(CauseOf([&] { loading.WriteByte(1); }), fw::ArchiveException::kReadOnly);
  fw::MemoryArchiveStream output;
  fw::Archive storing(output, fw::Archive::Mode::kStore);
  EXPECT_EQ(CauseOf([&] { (void)storing.ReadByte(); }), fw::ArchiveException::kWriteOnly);
  storing.Close();
  // Once closed, the archive reports kGeneric even for a write, the direction it was opened for.
  EXPECT_EQ(CauseOf([&] { storing.WriteByte(1); }), fw::ArchiveException::kGeneric);
}

TEST(Archive, RefusedWriteThrowsOnClose) {
  TrickleStream stream({});
  fw::Archive archive(stream, fw::Archive::Mode::kStore);
  // This only fills the buffer, so the stream's refusal first shows in Close.
  archive.WriteByte(5);
  EXPECT_EQ(CauseOf([&] { archive.Close(); }), fw::ArchiveException::kGeneric);
}

}  // namespace
}  // namespace fw_core_archive_test
