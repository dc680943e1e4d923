// Compound file reading over libgsf.
#include "fw/core/CompoundFileReader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>

#include "fw/core/CompoundFileCheck.h"
#include "fw/core/Text.h"

namespace fw {
namespace {

void IgnoreLog(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

void InitGsf() {
  static std::once_flag once;
  std::call_once(once, [] {
    gsf_init();
    // Damage the structure check lets through is reported as a status, not on stderr.
    g_log_set_handler("libgsf:msole", G_LOG_LEVEL_MASK, IgnoreLog, nullptr);
  });
}

// A stream read in place through its libgsf input.
class GsfContent : public StreamContent {
 public:
  GsfContent(std::shared_ptr<const CompoundFileReader> owner, GsfInput* input)
      : owner_(std::move(owner)),
        input_(input),
        size_(static_cast<std::uint64_t>(gsf_input_size(input))) {}
  ~GsfContent() override { g_object_unref(input_); }
  GsfContent(const GsfContent&) = delete;
  GsfContent& operator=(const GsfContent&) = delete;

  std::uint64_t Size() const override { return size_; }
  [[nodiscard]] bool ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const override {
    if (offset > size_ || size > size_ - offset) return false;
    if (size == 0) return true;
    if (gsf_input_seek(input_, static_cast<gsf_off_t>(offset), G_SEEK_SET)) return false;
    return gsf_input_read(input_, size, static_cast<guint8*>(buffer)) != nullptr;
  }

 private:
  std::shared_ptr<const CompoundFileReader> owner_;
  GsfInput* input_;
  std::uint64_t size_;
};

}  // namespace

struct CompoundFileReader::Impl {
  void* mapping = nullptr;
  std::size_t mappingSize = 0;
  std::shared_ptr<const std::vector<std::uint8_t>> memory;
  GsfInput* input = nullptr;
  GsfInfile* infile = nullptr;
};

CompoundFileReader::CompoundFileReader() : impl_(std::make_unique<Impl>()) {}

CompoundFileReader::~CompoundFileReader() {
  if (impl_->infile) g_object_unref(impl_->infile);
  if (impl_->input) g_object_unref(impl_->input);
  if (impl_->mapping) ::munmap(impl_->mapping, impl_->mappingSize);
}

HResult CompoundFileReader::OpenDescriptor(int fd, std::shared_ptr<CompoundFileReader>& out) {
  // A new open file description of the same file: mapping it keeps no lock of the caller's alive.
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  int own = ::open(self.c_str(), O_RDONLY | O_CLOEXEC);
  if (own < 0) return StorageErrorFromErrno(errno);
  struct stat st {};
  if (::fstat(own, &st) != 0) {
    const int err = errno;
    ::close(own);
    return StorageErrorFromErrno(err);
  }
  std::shared_ptr<CompoundFileReader> reader(new CompoundFileReader());
  const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
  const std::uint8_t* data = nullptr;
  if (size > 0) {
    void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, own, 0);
    const int err = errno;
    ::close(own);
    if (mapping == MAP_FAILED) return StorageErrorFromErrno(err);
    reader->impl_->mapping = mapping;
    reader->impl_->mappingSize = size;
    data = static_cast<const std::uint8_t*>(mapping);
  } else {
    ::close(own);
  }
  const HResult hr = reader->Start(data, size);
  if (hr == kStgOk) out = std::move(reader);
  return hr;
}

HResult CompoundFileReader::OpenMemory(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                       std::shared_ptr<CompoundFileReader>& out) {
  if (!bytes) return kStgInvalidPointer;
  std::shared_ptr<CompoundFileReader> reader(new CompoundFileReader());
  reader->impl_->memory = std::move(bytes);
  const auto& data = *reader->impl_->memory;
  const HResult hr = reader->Start(data.data(), data.size());
  if (hr == kStgOk) out = std::move(reader);
  return hr;
}

HResult CompoundFileReader::Start(const std::uint8_t* data, std::uint64_t size) {
  const HResult checked = CompoundFileCheck::Check(
      size, [data, size](std::uint64_t offset, void* buffer, std::size_t n) {
        if (offset > size || n > size - offset) return false;
        std::memcpy(buffer, data + offset, n);
        return true;
      });
  if (checked != kStgOk) return checked;
  InitGsf();
  impl_->input = gsf_input_memory_new(data, static_cast<gsf_off_t>(size), FALSE);
  if (!impl_->input) return kStgInsufficientMemory;
  GError* error = nullptr;
  impl_->infile = gsf_infile_msole_new(impl_->input, &error);
  if (error) g_error_free(error);
  return impl_->infile ? kStgOk : kStgDocfileCorrupt;
}

HResult CompoundFileReader::BuildTree(std::shared_ptr<StorageNode>& root) {
  auto node = std::make_shared<StorageNode>(L"", true);
  guint8 clsid[16];
  if (gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(impl_->infile), clsid)) {
    node->clsid = Guid::FromBytes(clsid);
  }
  const HResult hr = AddChildren(impl_->infile, *node);
  if (hr == kStgOk) root = std::move(node);
  return hr;
}

HResult CompoundFileReader::AddChildren(void* parent, StorageNode& node) {
  GsfInfile* infile = static_cast<GsfInfile*>(parent);
  const int count = gsf_infile_num_children(infile);
  for (int i = 0; i < count; ++i) {
    const char* name = gsf_infile_name_by_index(infile, i);
    GsfInput* child = gsf_infile_child_by_index(infile, i);
    if (!name || !child) {
      if (child) g_object_unref(child);
      return kStgDocfileCorrupt;
    }
    const bool isStorage = GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0;
    auto element = std::make_shared<StorageNode>(Utf8ToWide(name), isStorage);
    if (node.Find(element->Key())) {
      g_object_unref(child);
      return kStgDocfileCorrupt;
    }
    if (isStorage) {
      guint8 clsid[16];
      if (gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(child), clsid)) {
        element->clsid = Guid::FromBytes(clsid);
      }
      const HResult hr = AddChildren(child, *element);
      g_object_unref(child);
      if (hr != kStgOk) return hr;
    } else if (gsf_input_size(child) > 0) {
      element->content = std::make_shared<GsfContent>(shared_from_this(), child);
    } else {
      g_object_unref(child);
    }
    node.Insert(std::move(element));
  }
  return kStgOk;
}

}  // namespace fw
