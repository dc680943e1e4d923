// Reading the job file into the form item store: header, form items with the slide selectors,
// then photos, videos, diagrams, custom images and the logo.
#include "vexslide/run/JobLoader.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "vexslide/run/ErrorClass.h"
#include "vexslide/run/ProgressBar.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/Int16.h"
#include "vexslide/store/JobText.h"

namespace vex {

namespace {

constexpr std::int16_t kPauseMs = 10;

// Builds section and key names: "FormItem" and 3 give "FormItem3".
std::wstring Numbered(std::wstring_view word, int i) {
  return std::wstring(word) + std::to_wstring(i);
}

// One section of the job file.
class Section {
 public:
  // The job file's path is kept as a view, so the string behind it must outlive the section; the
  // name is owned.
  Section(std::wstring_view jobIni, std::wstring name) : jobIni_(jobIni), name_(std::move(name)) {}

  [[nodiscard]] std::wstring Text(std::wstring_view key,
                                  std::wstring_view defaultValue = {}) const {
    return ReadIniString(name_, key, defaultValue, jobIni_);
  }
  // Key followed by k, for example Label3.
  [[nodiscard]] std::wstring Text(std::wstring_view key, int k) const {
    return Text(std::wstring(key) + std::to_wstring(k));
  }
  // A 16-bit count, "0" when the key is missing.
  [[nodiscard]] std::int16_t Count(std::wstring_view key) const { return ToInt16(Text(key, L"0")); }
  // The number of keys key1, key2, ... up to count that the section holds without a gap: the
  // numbered entries a count stands for end at the first one missing.
  [[nodiscard]] std::int16_t Present(std::wstring_view key, std::int16_t count) const {
    // With a count of 5 and the keys 1, 2 and 4 in the section the result is 2. A zero or negative
    // count gives 0 without a lookup, and an oversized count cannot make the callers loop past the
    // entries that are there.
    std::int16_t present = 0;
    while (present < count && HasIniKey(name_, Numbered(key, present + 1), jobIni_)) ++present;
    return present;
  }
  bool Exists() const { return HasIniSection(name_, jobIni_); }
  const std::wstring& Name() const { return name_; }

 private:
  std::wstring_view jobIni_;
  std::wstring name_;
};

// "<prefix><i>] not saved in container."
void LogNotSaved(ErrorClass& log, std::wstring_view prefix, int i) {
  // The prefix brings the opening bracket: "[FormItem " and 7 give "[FormItem 7] not saved in
  // container."
  log.LogProcessError(std::wstring(prefix) + std::to_wstring(i) + L"] not saved in container.");
}

struct FormItemFields {
  std::wstring name, type, value, label, tableName, row, column, linkReference;
  std::int16_t linkReferenceCount = 0;
};

FormItemFields ReadFormItem(const Section& section) {
  FormItemFields item;
  item.name = section.Text(L"Name");
  item.type = section.Text(L"Type");
  item.value = section.Text(L"Value");
  item.label = section.Text(L"Label");
  item.tableName = section.Text(L"TableName");
  item.row = section.Text(L"Row", L"0");
  item.column = section.Text(L"Column", L"0");
  // A count beyond the links the section holds stands for nothing.
  const std::int16_t declared = section.Count(L"LinkReferenceCount");
  // A negative count is passed on unchanged instead of being cut to 0; LoadPlain handles that
  // case.
  item.linkReferenceCount = declared > 0 ? section.Present(L"LinkReference", declared) : declared;
  // This key has no number and is separate from LinkReference1, LinkReference2 and so on; an item
  // may have both kinds.
  item.linkReference = section.Text(L"LinkReference");
  return item;
}

// The form items' walk: the slide counter, the last table's slide and what it yields.
class FormItemLoader {
 public:
  FormItemLoader(FormItemInfoCls& store, ErrorClass& log) : store_(store), log_(log) {}

  // The order of the tests decides. A selector is recognised by name before its type or table is
  // looked at, and a highlight item with an empty value falls through to the table or plain
  // branch.
  void Load(int i, const Section& section) {
    const FormItemFields item = ReadFormItem(section);
    if (fw::EqualsNoCase(item.name, L"SlideSelector")) {
      // Pushed even when the value is empty, so that the list index stays equal to the slide ID;
      // Run::Assemble skips the empty entries.
      result_.slideTemplates.push_back(item.value);
      slideCounter_ = AddInt16(slideCounter_, 1);
      // Forgets the previous slide's table, so the next table cell registers its table again.
      tableSlide_ = 0;
    } else if (fw::EqualsNoCase(item.type, L"fiHighlightRgn") && !item.value.empty()) {
      LoadHighlight(i, item);
    } else if (!item.tableName.empty()) {
      LoadTableCell(i, item);
    } else {
      // The item is saved before its label, which goes into the store as a second form item.
      LoadPlain(i, section, item);
      if (!item.label.empty()) LoadLabel(i, item);
    }
  }

  FormItemsLoaded Finish(std::int16_t position) {
    const std::size_t slides = result_.slideTemplates.size() - 1;
    // With no selector the counter stays at 1, so a table cell leaves tableSlide_ at 1. The run
    // uses the flag to choose between its two messages for a job without slides.
    result_.tableWithoutSlide = slides == 0 && tableSlide_ != 0;
    result_.position = position;
    // Moves the result out, so the loader must not be used after this call.
    return std::move(result_);
  }

 private:
  // The counter starts at 1, so items ahead of any selector get ID "0", those after the first
  // selector "1", and so on. This matches the index of the template in slideTemplates.
  std::wstring SlideID() const { return std::to_wstring(slideCounter_ - 1); }

  void LoadHighlight(int i, const FormItemFields& item) {
    // The store is filled field by field and the save call then takes the set as one item, so the
    // setters have to come first. The other loaders work the same way.
    store_.SetHighlightRow(item.row);
    store_.SetHighlightTableName(item.tableName);
    store_.SetHighlightTableSlideID(SlideID());
    store_.SetHighlightValue(item.value);
    if (!store_.SaveHighlightTableItem()) LogNotSaved(log_, L"[FormItem ", i);
  }

  void LoadTableCell(int i, const FormItemFields& item) {
    // Only the first table item after a slide selector registers the table as a form item.
    if (tableSlide_ != slideCounter_) {
      // After the first selector the counter is 2 and tableSlide_ is 0, so the first cell
      // registers the table and stores 2 here; further cells find the two equal and skip this
      // block.
      tableSlide_ = slideCounter_;
      store_.SetFormItemSlideID(SlideID());
      store_.SetFormItemName(item.tableName);
      store_.SetFormItemType(L"fiText");
      if (!store_.SaveFormItem()) LogNotSaved(log_, L"[FormItem ", i);
    }
    store_.SetTableSlideID(SlideID());
    store_.SetTableName(item.tableName);
    store_.SetTableCol(item.column);
    store_.SetTableRow(item.row);
    // Only this exact spelling of the tag becomes a line break in the cell.
    store_.SetTableValue(ReplaceText(item.value, L"<br />", L"\r\n"));
    if (!store_.SaveTableItem()) LogNotSaved(log_, L"[FormItem", i);
  }

  void LoadPlain(int i, const Section& section, const FormItemFields& item) {
    store_.SetFormItemSlideID(SlideID());
    store_.SetFormItemName(item.name);
    store_.SetFormItemValue(item.value);
    store_.SetFormItemType(item.type);
    store_.SetFormItemLinkReferenceCount(std::to_wstring(item.linkReferenceCount));
    // A count of zero or below skips the loop.
    for (int k = 1; k <= item.linkReferenceCount; ++k) {
      store_.SetFormItemLinkReference(static_cast<std::int16_t>(k),
                                      section.Text(L"LinkReference", k));
    }
    // The single link goes behind the numbered ones and is counted with them; a negative
    // count has no numbered links.
    if (!item.linkReference.empty()) {
      // A count of 2 puts the single link at place 3 and makes the count 3; a count of -1 is
      // raised to 0 first, so the link takes place 1.
      const std::int16_t numbered = std::max<std::int16_t>(item.linkReferenceCount, 0);
      const std::int16_t all = AddInt16(numbered, 1);
      // Replaces the count set above, which did not include the single link.
      store_.SetFormItemLinkReferenceCount(std::to_wstring(all));
      store_.SetFormItemLinkReference(all, item.linkReference);
    }
    if (!store_.SaveFormItem()) LogNotSaved(log_, L"[FormItem ", i);
  }

  void LoadLabel(int i, const FormItemFields& item) {
    store_.SetFormItemSlideID(SlideID());
    // The prefix keeps the label apart from the item itself, as both are saved under the same
    // slide ID: "Title" is joined by "lblTitle".
    store_.SetFormItemName(L"lbl" + item.name);
    store_.SetFormItemValue(item.label);
    store_.SetFormItemType(item.type);
    if (!store_.SaveFormItem()) LogNotSaved(log_, L"Label in [FormItem ", i);
  }

  FormItemInfoCls& store_;
  ErrorClass& log_;
  std::int16_t slideCounter_ = 1;
  // The value of slideCounter_ for which a table was last registered; 0 means none since the last
  // selector.
  std::int16_t tableSlide_ = 0;
  FormItemsLoaded result_;
};

// Moves the loading position on by one and shows it.
void Advance(frmProgressBar& progress, std::int16_t total, std::int16_t& position) {
  // The caller's position is changed through the reference, so photos, videos, diagrams and custom
  // images share one running count.
  position = AddInt16(position, 1);
  progress.UpdatePB(position, 0, total, kPauseMs);
}

void LoadPhoto(FormItemInfoCls& store, const Section& section) {
  store.SetPhotoItemID(section.Name());
  store.SetPhotoItemWidth(section.Text(L"width"));
  store.SetPhotoItemHeight(section.Text(L"height"));
  store.SetPhotoItemPath(section.Text(L"path"));
  store.SetPhotoClassMetaItem(section.Text(L"classificationMetaitem"));
  store.SetPhotoItemName(section.Text(L"name"));
  store.SetPhotoItemGuid(section.Text(L"guid"));
  store.SetPhotoItemDescrip(section.Text(L"descrip"));
  // The declared count is cut to the MetaItem keys present without a gap; that key alone decides,
  // and a Label, Text or Type missing at some place simply reads as empty.
  const std::int16_t count = section.Present(L"MetaItem", section.Count(L"ItemCount"));
  store.SetPhotoItemCount(count);
  for (int k = 1; k <= count; ++k) {
    const auto index = static_cast<std::int16_t>(k);
    const std::wstring metaItem = section.Text(L"MetaItem", k);
    store.SetPhotoMetaItems(index, metaItem);
    store.SetPhotoItemLabel(index, section.Text(L"Label", k));
    const std::wstring text = section.Text(L"Text", k);
    // The entry with this meta item also supplies the photo's class; its text is still stored as
    // an ordinary entry below.
    if (metaItem == L"PhotoSecurityClass") store.SetPhotoItemClass(text);
    store.SetPhotoItemText(index, text);
    store.SetPhotoItemType(index, section.Text(L"Type", k));
  }
}

void LoadVideo(FormItemInfoCls& store, const Section& section) {
  store.SetVideoItemID(section.Name());
  store.SetVideoItemPath(section.Text(L"path"));
  store.SetVideoClassMetaItem(section.Text(L"classificationMetaitem"));
  store.SetVideoItemName(section.Text(L"name"));
  store.SetVideoItemGuid(section.Text(L"guid"));
  store.SetVideoItemDescrip(section.Text(L"descrip"));
  // Cut down by the MetaItem keys in the same way as for photos.
  const std::int16_t count = section.Present(L"MetaItem", section.Count(L"ItemCount"));
  store.SetVideoItemCount(count);
  for (int k = 1; k <= count; ++k) {
    const auto index = static_cast<std::int16_t>(k);
    const std::wstring metaItem = section.Text(L"MetaItem", k);
    store.SetVideoMetaItems(index, metaItem);
    store.SetVideoItemLabel(index, section.Text(L"Label", k));
    const std::wstring text = section.Text(L"Text", k);
    if (metaItem == L"VideoSecurityClass") store.SetVideoItemClass(text);
    store.SetVideoItemText(index, text);
    store.SetVideoItemType(index, section.Text(L"Type", k));
  }
}

void LoadDiagram(FormItemInfoCls& store, const Section& section) {
  store.SetDiagramID(section.Name());
  store.SetDiagramPath(section.Text(L"path"));
  // Width, height and ratio have defaults here, unlike the sizes of photos and custom images,
  // which stay empty when the key is missing.
  store.SetDiagramWidth(section.Text(L"width", L"100"));
  store.SetDiagramHeight(section.Text(L"height", L"100"));
  store.SetDiagramWhr(section.Text(L"whr", L"1.0"));
  store.SetDiagramClass(section.Text(L"classification"));
  store.SetDiagramHostform(section.Text(L"hostform"));
  const std::int16_t declared = section.Count(L"linkcount");
  // As with form item links, a positive count is cut to the links present, while a negative one is
  // stored as declared and skips the loop below.
  const std::int16_t count = declared > 0 ? section.Present(L"link", declared) : declared;
  store.SetDiagramLinkCount(std::to_wstring(count));
  for (int k = 1; k <= count; ++k) {
    store.SetDiagramLink(static_cast<std::int16_t>(k), section.Text(L"link", k));
  }
}

void LoadCustomImage(FormItemInfoCls& store, const Section& section) {
  store.SetCustomImageID(section.Name());
  store.SetCustomImageWidth(section.Text(L"width"));
  store.SetCustomImageHeight(section.Text(L"height"));
  store.SetCustomImagePath(section.Text(L"path"));
  store.SetCustomImageName(section.Text(L"name"));
  store.SetCustomImageGuid(section.Text(L"guid"));
}

// Why the deck may not be written at path (the file links lead to), or nothing.
std::wstring RefusedDeckPath(const std::filesystem::path& path, std::wstring_view jobIni,
                             std::wstring_view templateFolder) {
  namespace fs = std::filesystem;
  // The error-code forms are used so that a file system failure comes back as a value and does not
  // throw out of the header read.
  std::error_code ec;
  // Resolves links in the part of the path that exists and normalises the rest, so a deck that has
  // not been written yet can be checked too.
  const fs::path deck = fs::weakly_canonical(path, ec);
  if (ec) return L"the path cannot be resolved";
  if (!templateFolder.empty()) {
    const fs::path templates = fs::weakly_canonical(fw::ToPosixPath(templateFolder), ec);
    // For a deck "/t/sub/a.pptx" and templates in "/t" this gives "sub/a.pptx", which is refused.
    // For "/out/a.pptx" it gives "../out/a.pptx", and the leading ".." shows that the deck lies
    // outside.
    const fs::path inside = deck.lexically_relative(templates);
    if (!ec && !inside.empty() && *inside.begin() != "..") return L"it is in the template folder";
  }
  // Compares the files themselves and not their spelling, so another path to the job file is
  // recognised as well.
  if (fs::equivalent(deck, fw::ToPosixPath(jobIni), ec)) return L"it is the job file";
  const fs::file_status status = fs::status(deck, ec);
  // A path where nothing exists yet passes, as does an ordinary file; a directory or a device is
  // refused.
  if (fs::exists(status) && !fs::is_regular_file(status)) return L"it is not a regular file";
  return {};
}

void LoadLogo(FormItemInfoCls& store, const Section& section) {
  store.SetLogoWidth(section.Text(L"width"));
  store.SetLogoHeight(section.Text(L"height"));
  store.SetLogoPath(section.Text(L"path"));
}

}  // namespace

void ReadJobHeader(std::wstring_view jobIni, JobHeader& header, std::wstring& outputPath,
                   std::wstring_view templateFolder, ErrorClass& log) {
  const Section counts(jobIni, L"counts");
  header.diagramCount = counts.Count(L"diagrams");
  header.photoCount = counts.Count(L"photos");
  header.videoCount = counts.Count(L"videos");
  // The number of form items comes from a section of its own, not from the one with the other
  // counts.
  header.formTextCount = Section(jobIni, L"FormText").Count(L"ItemCount");
  header.customImageCount = counts.Count(L"customImages");
  const Section hostApp(jobIni, L"HostApp");
  header.stringFile = hostApp.Text(L"StringFile");
  // The counts and the string file are already filled in by now, so the returns below concern the
  // output path alone. A missing key keeps the caller's path, whereas a key with an empty value
  // clears it; the text alone could not tell the two apart.
  if (!HasIniKey(L"HostApp", L"DKVFileName", jobIni)) return;
  std::wstring deck = hostApp.Text(L"DKVFileName");
  if (deck.empty()) {
    outputPath.clear();
    return;
  }
  // A relative name is the job file's neighbour, wherever the run was started.
  const std::filesystem::path native = fw::ToPosixPath(deck);
  // For a job file in "/jobs/a/" the name "deck.pptx" becomes "/jobs/a/deck.pptx". This has to
  // happen before the check below, which would otherwise resolve the name against the working
  // folder.
  if (native.is_relative()) deck = GetFolderFromPath(jobIni) + deck;
  const std::wstring why = RefusedDeckPath(fw::ToPosixPath(deck), jobIni, templateFolder);
  if (!why.empty()) {
    log.LogProcessError(L"[HostApp] DKVFileName " + fw::ShownPath(deck) + L" is refused: " + why +
                        L"; the deck is saved as " + fw::ShownPath(outputPath));
    // Leaves outputPath as it came in, so the run goes on with the name from the parameter string.
    return;
  }
  outputPath = deck;
}

FormItemsLoaded LoadFormItems(FormItemInfoCls& store, ErrorClass& log, std::wstring_view jobIni,
                              std::int16_t formTextCount, std::int16_t total,
                              frmProgressBar& progress) {
  // Has to come before the first save, since both this function and LoadMediaItems fill the store
  // afterwards.
  store.InitializeContainers();
  FormItemLoader loader(store, log);
  std::int16_t position = 0;
  for (int i = 1; i <= formTextCount; ++i) {
    // The items end at the first section missing; the rest of the count stands for nothing.
    const Section section(jobIni, Numbered(L"FormItem", i));
    if (!section.Exists()) {
      // Jumps to the full count so that the media items continue at their place in the total: with
      // 10 declared and 6 present, the first photo is shown as 11.
      position = formTextCount;
      break;
    }
    position = static_cast<std::int16_t>(i);
    progress.UpdatePB(position, 0, total, kPauseMs);
    loader.Load(i, section);
  }
  return loader.Finish(position);
}

void LoadMediaItems(FormItemInfoCls& store, ErrorClass& log, std::wstring_view jobIni,
                    const JobHeader& header, std::int16_t total, frmProgressBar& progress,
                    std::int16_t& position) {
  // Photos, videos, diagrams and custom images follow one another on the same bar; an item that is
  // not saved is logged and the loop goes on.
  for (int i = 1; i <= header.photoCount; ++i) {
    Advance(progress, total, position);
    LoadPhoto(store, Section(jobIni, Numbered(L"Photo", i)));
    if (!store.SavePhotoItem()) LogNotSaved(log, L"[Photo", i);
  }
  for (int i = 1; i <= header.videoCount; ++i) {
    Advance(progress, total, position);
    LoadVideo(store, Section(jobIni, Numbered(L"Video", i)));
    if (!store.SaveVideoItem()) LogNotSaved(log, L"[Video", i);
  }
  for (int i = 1; i <= header.diagramCount; ++i) {
    Advance(progress, total, position);
    LoadDiagram(store, Section(jobIni, Numbered(L"Diagram", i)));
    if (!store.SaveDiagramItem()) LogNotSaved(log, L"[Diagram", i);
  }
  for (int i = 1; i <= header.customImageCount; ++i) {
    Advance(progress, total, position);
    LoadCustomImage(store, Section(jobIni, Numbered(L"CustomImage", i)));
    if (!store.SaveCustomImageItem()) LogNotSaved(log, L"[CustomImage", i);
  }
  // The logo is no part of the total, so the position does not move, and it is handed over by its
  // setters without a save call.
  LoadLogo(store, Section(jobIni, L"logo"));
}

}  // namespace vex
