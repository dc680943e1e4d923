// The framing job: the built-in job text, the template tokens the setters replace, escaping and
// UTF-8, which strategy a job text asks for, and the log lines of each result code.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fw/core/Text.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "support/XmlLint.h"
#include "vexslide/support/TestImages.h"
#include "vexslide/framer/Pictrane.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/support/RecordingLog.h"

namespace vexslide_framer_pictrane_job_test {
namespace {

using Setter = void (vex::Pictrane::*)(std::wstring_view);
using Call = std::pair<Setter, std::wstring>;

// A processor that keeps the bytes it was handed and answers a set code.
struct FakeFramer {
  // The value handed back to the job as its result. The default 0 is the success code, for which
  // AddClassificationFrame writes no log lines.
  std::int32_t code = 0;
  std::string received;
  std::string answer;  // the job text handed back; empty: the job unchanged

  // The lambda captures this, so the FakeFramer has to outlive the job that holds the processor.
  // The tests declare the framer before the job for that reason, since locals are destroyed in
  // reverse order. The fields are read when the job runs, so they may still be changed after this
  // call.
  vex::Pictrane::Processor Processor() {
    return [this](std::string& job, const std::filesystem::path&) {
      // Copied before the answer can overwrite the job, so received holds what was sent even when
      // another text goes back.
      received = job;
      if (!answer.empty()) job = answer;
      return code;
    };
  }
};

// Runs the setters strictly in list order. The order matters because SetScaleStrategy writes the
// built-in job from the values set before it, and because a token that one setter has replaced is
// gone for the next.
void Apply(vex::Pictrane& job, const std::vector<Call>& calls) {
  for (const auto& [setter, value] : calls) (job.*setter)(value);
}

// The values of a typical framing job, in the order a caller sets them.
std::vector<Call> TypicalCalls() {
  // SetScaleStrategy has to stay last. It is the call that writes the built-in job, so a value
  // listed after it would be missing from the text compared with kTypicalJob.
  return {{&vex::Pictrane::SetImageFilePathIn, L"C:\\a.jpg"},
          {&vex::Pictrane::SetImageFilePathOut, L"C:\\b.jpg"},
          {&vex::Pictrane::SetImageTargetWidth, L"800"},
          {&vex::Pictrane::SetImageTargetHeight, L"600"},
          {&vex::Pictrane::SetFrameBkgndColor, L"255,0,0"},
          {&vex::Pictrane::SetTopFrame_SizePct, L"4"},
          {&vex::Pictrane::SetBottomFrame_SizePct, L"1"},
          {&vex::Pictrane::SetGraphicFilepathIn, L"C:\\t\\g.png"},
          {&vex::Pictrane::SetFrameText, L"SECRET"},
          {&vex::Pictrane::SetScaleStrategy, L"Crop"}};
}

// The exact text TypicalCalls must lead to. The adjacent raw literals join without line breaks,
// and the blank between ScaleStrategy and ScaleDirection counts in the comparison. Only the Top
// frame carries the graphic and the text. The frame colour goes into all four frames, while the
// image's own BkgndColor stays 0,0,0. Left and Right show a SizePct of 1 although no call in the
// list sets them.
const std::wstring kTypicalJob =
    LR"(<?xml version="1.0" encoding="utf-8"?><!--Image job-->)"
    LR"(<Pictrane xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
    LR"(xsi:noNamespaceSchemaLocation="C:\dev\dev-trunk\xml\Pictrane.xsd">)"
    LR"(<ShowProgress>false</ShowProgress><OpenExplorer>false</OpenExplorer><ImageList><Image>)"
    LR"(<ImageFilepathIn>C:\a.jpg</ImageFilepathIn><ImageFilepathOut>C:\b.jpg</ImageFilepathOut>)"
    LR"(<FilepathUsesImageName>0</FilepathUsesImageName><WriteMode>Overwrite</WriteMode>)"
    LR"(<TargetWidth>800</TargetWidth><TargetHeight>600</TargetHeight>)"
    LR"(<ScaleStrategy>Crop</ScaleStrategy> <ScaleDirection>Always</ScaleDirection>)"
    LR"(<ScaleIncludesFrame>true</ScaleIncludesFrame><DPI>72</DPI><BkgndColor>0,0,0</BkgndColor>)"
    LR"(<Watermark />)"
    LR"(<Frame><Location>Top</Location><GraphicFilepathIn>C:\t\g.png</GraphicFilepathIn>)"
    LR"(<GraphicPosition>Right</GraphicPosition><BkgndColor>255,0,0</BkgndColor>)"
    LR"(<LineMax>1</LineMax><SizePct>4</SizePct><SizePxlMin>0</SizePxlMin>)"
    LR"(<SizePxlMax>0</SizePxlMax><TruncType>EllipseChar</TruncType><Text>SECRET</Text>)"
    LR"(<MarginPct>10</MarginPct><TextColor>255,255,255</TextColor>)"
    LR"(<HorizOrientation>Center</HorizOrientation><VertOrientation>Center</VertOrientation>)"
    LR"(</Frame>)"
    LR"(<Frame><Location>Bottom</Location><GraphicPosition>None</GraphicPosition>)"
    LR"(<BkgndColor>255,0,0</BkgndColor><LineMax>1</LineMax><SizePct>1</SizePct>)"
    LR"(<SizePxlMin>0</SizePxlMin><SizePxlMax>0</SizePxlMax><TruncType>EllipseChar</TruncType>)"
    LR"(<MarginPct>0</MarginPct><TextColor>255,255,255</TextColor>)"
    LR"(<HorizOrientation>Center</HorizOrientation><VertOrientation>Center</VertOrientation>)"
    LR"(</Frame>)"
    LR"(<Frame><Location>Left</Location><BkgndColor>255,0,0</BkgndColor><LineMax>1</LineMax>)"
    LR"(<SizePct>1</SizePct><SizePxlMin>0</SizePxlMin><SizePxlMax>0</SizePxlMax>)"
    LR"(<TruncType>EllipseChar</TruncType></Frame>)"
    LR"(<Frame><Location>Right</Location><BkgndColor>255,0,0</BkgndColor><LineMax>1</LineMax>)"
    LR"(<SizePct>1</SizePct><SizePxlMin>0</SizePxlMin><SizePxlMax>0</SizePxlMax>)"
    LR"(<TruncType>EllipseChar</TruncType></Frame>)"
    LR"(</Image></ImageList></Pictrane>)";

// True when xmllint takes the bytes as well-formed XML.
bool WellFormed(const test::TempTree& tree, const std::string& bytes) {
  const std::filesystem::path file = tree.Root() / "job.xml";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // xmllint opens the file. Binary mode keeps the bytes as they are, without newline translation.
  std::ofstream(file, std::ios::binary) << bytes;
  return test::XmlLintAccepts(file.string());
}

TEST(PictraneJobTest, BuiltInJobIsOneLineOfXml) {
  test::RecordingLog log;
  vex::Pictrane job(log, "/tmp");
  Apply(job, TypicalCalls());
  EXPECT_EQ(job.XMLText(), kTypicalJob);
  EXPECT_EQ(job.GetScaleStrategy(), L"Crop");
  EXPECT_TRUE(log.lines.empty());

  // Asked for only here, so the exact comparison above has already run and does not depend on
  // xmllint being installed.
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  test::TempTree tree;
  EXPECT_TRUE(WellFormed(tree, fw::WideToUtf8(job.XMLText())));
}

// The setter takes plain text, not markup: an input that already reads &amp; is escaped again to
// &amp;amp;. The escaped form is what FrameText returns, and it must enter the job without a
// second pass, so R&D ends up as R&amp;D in both kinds of job.
TEST(PictraneJobTest, FrameTextIsKeptEscapedAndGoesInOnce) {
  struct Case {
    const char* name;
    std::wstring text;
    std::wstring kept;
  };
  const Case cases[] = {
      {"ampersand_and_angles", L"R&D <1>", L"R&amp;D &lt;1&gt;"},
      {"quotes", L"a'b\"c", L"a&apos;b&quot;c"},
      {"entity_text", L"&amp;", L"&amp;amp;"},
      {"plain", L"SECRET", L"SECRET"},
  };
  for (const Case& c : cases) {
    test::RecordingLog log;
    vex::Pictrane templated(log, "/tmp");
    // With a template the text lands in the job as soon as SetFrameText is called, without any
    // SetScaleStrategy.
    templated.SetXMLText(L"<Text>Frame_Text</Text>");
    templated.SetFrameText(c.text);
    EXPECT_EQ(templated.FrameText(), c.kept) << c.name;
    EXPECT_EQ(templated.XMLText(), L"<Text>" + c.kept + L"</Text>") << c.name;

    vex::Pictrane builtIn(log, "/tmp");
    builtIn.SetFrameText(c.text);
    // The built-in job exists only once this call has written it, so the text set before it can be
    // looked for only now.
    builtIn.SetScaleStrategy(L"Crop");
    EXPECT_NE(builtIn.XMLText().find(L"<Text>" + c.kept + L"</Text>"), std::wstring::npos)
        << c.name;
  }
}

TEST(PictraneJobTest, SettersReplaceTheirTokensInATemplateJob) {
  using P = vex::Pictrane;
  struct Case {
    const char* name;
    std::wstring templateJob;
    std::vector<Call> calls;
    std::wstring expected;
  };
  // Each setter replaces every occurrence of its own token, so both Image_TargetWidth marks become
  // 800. In top_then_bottom_keeps_top the top setter has already turned the token into 4, and the
  // bottom setter finds nothing of its own. SetFrameBkgndColor covers four tokens and also the
  // literal 255,0,0, which turns into 0,128,0. Paths and numbers alike are escaped on the way in,
  // as 8&0 shows. SetFrameTextColor leaves the Frame_TextColor mark standing.
  const Case cases[] = {
      {"width_twice",
       L"<W>Image_TargetWidth</W><X>Image_TargetWidth</X>",
       {{&P::SetImageTargetWidth, L"800"}},
       L"<W>800</W><X>800</X>"},
      {"top_then_bottom_keeps_top",
       L"<S>TopFrame_SizePct</S>",
       {{&P::SetTopFrame_SizePct, L"4"}, {&P::SetBottomFrame_SizePct, L"1"}},
       L"<S>4</S>"},
      {"band_sizes_own_tokens",
       L"<T>TopFrame_SizePct</T><B>BottomFrame_SizePct</B><L>LeftFrame_SizePct</L>"
       L"<R>RightFrame_SizePct</R>",
       {{&P::SetBottomFrame_SizePct, L"1"},
        {&P::SetLeftFrame_SizePct, L"2"},
        {&P::SetRightFrame_SizePct, L"3"},
        {&P::SetTopFrame_SizePct, L"4"}},
       L"<T>4</T><B>1</B><L>2</L><R>3</R>"},
      {"frame_colour_tokens",
       L"<A>Frame_BkgndColor</A><B>255,0,0</B><C>FrameLeft_BkgndColor</C>"
       L"<D>FrameRight_BkgndColor</D><E>FrameBottom_BkgndColor</E>",
       {{&P::SetFrameBkgndColor, L"0,128,0"}},
       L"<A>0,128,0</A><B>0,128,0</B><C>0,128,0</C><D>0,128,0</D><E>0,128,0</E>"},
      {"image_tokens",
       L"<I>Image_ImageFilepathIn</I><O>Image_ImageFilepathOut</O><H>Image_TargetHeight</H>"
       L"<C>Image_BkgndColor</C><S>Image_ScaleStrategy</S><G>Frame_GraphicFilepathIn</G>"
       L"<M>Frame_LineMax</M>",
       {{&P::SetImageFilePathIn, L"/in/a.jpg"},
        {&P::SetImageFilePathOut, L"/out/b.jpg"},
        {&P::SetImageTargetHeight, L"600"},
        {&P::SetImgeBkgndColor, L"1,2,3"},
        {&P::SetImageScaleStrategy, L"Resize"},
        {&P::SetGraphicFilepathIn, L"/g.png"},
        {&P::SetFrame_LineMax, L"2"}},
       L"<I>/in/a.jpg</I><O>/out/b.jpg</O><H>600</H><C>1,2,3</C><S>Resize</S><G>/g.png</G>"
       L"<M>2</M>"},
      {"values_go_in_escaped",
       L"<I>Image_ImageFilepathIn</I><W>Image_TargetWidth</W>",
       {{&P::SetImageFilePathIn, L"/R&D/<1>'x\".jpg"}, {&P::SetImageTargetWidth, L"8&0"}},
       L"<I>/R&amp;D/&lt;1&gt;&apos;x&quot;.jpg</I><W>8&amp;0</W>"},
      {"text_colour_replaces_nothing",
       L"<T>Frame_TextColor</T>",
       {{&P::SetFrameTextColor, L"1,1,1"}},
       L"<T>Frame_TextColor</T>"},
  };
  for (const Case& c : cases) {
    test::RecordingLog log;
    vex::Pictrane job(log, "/tmp");
    // The template goes in before the calls, because the setters work on the job text held at that
    // moment.
    job.SetXMLText(c.templateJob);
    Apply(job, c.calls);
    EXPECT_EQ(job.XMLText(), c.expected) << c.name;
  }
}

TEST(PictraneJobTest, ScaleStrategyWritesTheBuiltInJobFromTheValuesSoFar) {
  test::RecordingLog log;
  vex::Pictrane job(log, "/tmp");
  // SetScaleStrategy, the last of the typical calls, throws this template away. The width is first
  // filled in here as 800, then the whole text gives way to the built-in job, so no Template
  // element is left.
  job.SetXMLText(L"<Template><TargetWidth>Image_TargetWidth</TargetWidth></Template>");
  Apply(job, TypicalCalls());
  EXPECT_EQ(job.XMLText(), kTypicalJob);

  // A value set afterwards is kept but reaches the job only when it is written again.
  job.SetImageTargetWidth(L"1024");
  // The written job holds 800 where a template would hold Image_TargetWidth, so the new width
  // finds no token to replace.
  EXPECT_EQ(job.XMLText(), kTypicalJob);
  // Passing the same strategy again is enough to rewrite the job with the stored 1024.
  job.SetScaleStrategy(L"Crop");
  EXPECT_NE(job.XMLText().find(L"<TargetWidth>1024</TargetWidth>"), std::wstring::npos);
}

// The answer comes from the job text, not from the last value passed to SetScaleStrategy. The
// match is exact in case and blanks, and everything else reads as None, including a valid Resize
// element and an empty job.
TEST(PictraneJobTest, GetScaleStrategyReadsOnlyTheExactCropElement) {
  struct Case {
    const char* name;
    std::wstring job;
    std::wstring expected;
  };
  const Case cases[] = {
      {"empty", L"", L"None"},
      {"crop", L"<Image><ScaleStrategy>Crop</ScaleStrategy></Image>", L"Crop"},
      {"lower_case", L"<Image><ScaleStrategy>crop</ScaleStrategy></Image>", L"None"},
      {"resize", L"<Image><ScaleStrategy>Resize</ScaleStrategy></Image>", L"None"},
      {"blank_inside", L"<ScaleStrategy> Crop</ScaleStrategy>", L"None"},
  };
  for (const Case& c : cases) {
    test::RecordingLog log;
    vex::Pictrane job(log, "/tmp");
    job.SetXMLText(c.job);
    EXPECT_EQ(job.GetScaleStrategy(), c.expected) << c.name;
  }
}

TEST(PictraneJobTest, OutsideValuesReachTheFramerAsWellFormedUtf8) {
  // In UTF-8 the two non-ASCII characters are C3 A9 and E6 BC A2, the bytes searched for further
  // down. They cover a two-byte and a three-byte sequence.
  const std::wstring in = L"/R&D <1>/caf\u00e9 \u6f22.jpg";
  const std::wstring text = L"R&D <\u00e9\u6f22>";
  struct Case {
    const char* name;
    std::wstring templateJob;  // empty: the built-in job
  };
  const Case cases[] = {
      {"built_in", L""},
      {"template",
       L"<?xml version=\"1.0\" encoding=\"utf-8\"?><Job><In>Image_ImageFilepathIn</In>"
       L"<Out p=\"Image_ImageFilepathOut\"/><Text>Frame_Text</Text></Job>"},
  };
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  for (const Case& c : cases) {
    test::RecordingLog log;
    FakeFramer framer;
    vex::Pictrane job(log, "/tmp", framer.Processor());
    if (!c.templateJob.empty()) job.SetXMLText(c.templateJob);
    job.SetImageFilePathIn(in);
    job.SetImageFilePathOut(L"/out/\"\u00e9\".png");
    job.SetFrameText(text);
    // Called for the built-in job only. On a template it would replace the text that the case is
    // about.
    if (c.templateJob.empty()) job.SetScaleStrategy(L"Resize");
    EXPECT_EQ(job.AddClassificationFrame(), 0) << c.name;

    EXPECT_TRUE(fw::Utf8ToWideStrict(framer.received).has_value()) << c.name;
    // The fake has no answer set, so the job text after the call is still the text that was sent
    // and can be compared with the received bytes.
    EXPECT_EQ(fw::Utf8ToWide(framer.received), job.XMLText()) << c.name;
    // The expected bytes are spelled out, so this check does not lean on the conversion helpers. A
    // hex escape takes in every hex digit that follows it, so the character after the last escape
    // must not be one; here it is a dot.
    EXPECT_NE(framer.received.find("/R&amp;D &lt;1&gt;/caf\xc3\xa9 \xe6\xbc\xa2.jpg"),
              std::string::npos)
        << c.name;
    EXPECT_NE(framer.received.find("R&amp;D &lt;\xc3\xa9\xe6\xbc\xa2&gt;"), std::string::npos)
        << c.name;
    test::TempTree tree;
    EXPECT_TRUE(WellFormed(tree, framer.received)) << c.name << ": " << framer.received;
    EXPECT_TRUE(log.lines.empty()) << c.name << ": " << log.Text();
  }
}

TEST(PictraneJobTest, EachResultCodeWritesItsLogLines) {
  const std::wstring jobText = L"<Job>x</Job>";
  struct Case {
    std::int32_t code;
    std::wstring second;  // empty: the job text alone
  };
  // A code other than 0 logs the job text first. Codes 2 to 8 add a message line, while 1, 9 and
  // -1 add nothing. The lines are compared whole, so the blank after the closing colon in messages
  // 5, 6 and 8 is part of the expected text.
  const Case cases[] = {
      {1, L""},
      {2, L"2 (Pictrane.DLL)  Error Creating Stream"},
      {3, L"3 (Pictrane.DLL)  Stream Operation Error"},
      {4, L"4 (Pictrane.DLL)  Invalid Image."},
      {5, L"5 (Pictrane.DLL)  Invalid Graphic: "},
      {6, L"6 (Pictrane.DLL)  Error Writing Output Image: "},
      {7, L"7 (Pictrane.DLL)  Invalid RBG"},
      {8, L"8 (Pictrane.DLL)  Text Too Long: "},
      {9, L""},
      {-1, L""},
  };
  for (const Case& c : cases) {
    test::RecordingLog log;
    FakeFramer framer;
    framer.code = c.code;
    vex::Pictrane job(log, "/tmp", framer.Processor());
    job.SetXMLText(jobText);
    EXPECT_EQ(job.AddClassificationFrame(), c.code);
    std::vector<std::wstring> expected = {jobText};
    if (!c.second.empty()) expected.push_back(c.second);
    EXPECT_EQ(log.lines, expected) << "code " << c.code;
  }

  // Code 0 is the one result that leaves the log empty, without even the job text.
  test::RecordingLog log;
  FakeFramer framer;
  vex::Pictrane job(log, "/tmp", framer.Processor());
  job.SetXMLText(jobText);
  EXPECT_EQ(job.AddClassificationFrame(), 0);
  EXPECT_TRUE(log.lines.empty()) << log.Text();
}

TEST(PictraneJobTest, TheReturnedJobTextBecomesTheJobAndIsWhatIsLogged) {
  test::RecordingLog log;
  FakeFramer framer;
  framer.code = 4;
  // The blank before done is needed: d is a hex digit and would otherwise be read as part of the
  // last escape.
  framer.answer = "<Job>\xe6\xbc\xa2 done</Job>";
  vex::Pictrane job(log, "/out", framer.Processor());
  job.SetXMLText(L"<Job/>");
  EXPECT_EQ(job.AddClassificationFrame(), 4);
  EXPECT_EQ(framer.received, "<Job/>");
  EXPECT_EQ(job.XMLText(), L"<Job>\u6f22 done</Job>");
  // The log shows the text that came back, not the <Job/> that was sent, so the job must take over
  // the answer before it logs.
  const std::vector<std::wstring> expected = {L"<Job>\u6f22 done</Job>",
                                              L"4 (Pictrane.DLL)  Invalid Image."};
  EXPECT_EQ(log.lines, expected);
}

// An exception from the processor does not leave AddClassificationFrame. It becomes -1 and a
// single line without the job text, unlike a processor that returns -1 itself, which gets the job
// text logged. A VexError keeps its own code, here 1003, and a runtime_error is reported as 1006.
// The message and Error Line follow each other without a blank.
TEST(PictraneJobTest, AFailingCallIsLoggedAsOneLineAndAnswersMinusOne) {
  struct Case {
    const char* name;
    vex::Pictrane::Processor process;
    std::wstring line;
  };
  const Case cases[] = {
      {"vex_error",
       [](std::string&, const std::filesystem::path&) -> std::int32_t {
         throw vex::VexError(vex::kErrWriteFailed, L"Framed file not written");
       },
       L"1003 (vexslide) Framed file not writtenError Line: 0"},
      {"other_failure",
       [](std::string&, const std::filesystem::path&) -> std::int32_t {
         throw std::runtime_error("out of memory");
       },
       L"1006 (vexslide) out of memoryError Line: 0"},
  };
  for (const Case& c : cases) {
    test::RecordingLog log;
    vex::Pictrane job(log, "/tmp", c.process);
    job.SetXMLText(L"<Job/>");
    EXPECT_EQ(job.AddClassificationFrame(), -1) << c.name;
    EXPECT_EQ(log.lines, std::vector<std::wstring>{c.line}) << c.name;
    EXPECT_EQ(job.XMLText(), L"<Job/>") << c.name;
  }
}

// A built-in job over the framer: input and output in the folder, a 4 % top band with text.
void FrameJob(vex::Pictrane& job, const std::wstring& in, const std::wstring& out,
              std::wstring_view strategy) {
  job.SetImageFilePathIn(in);
  job.SetImageFilePathOut(out);
  job.SetImageTargetWidth(L"800");
  job.SetImageTargetHeight(L"600");
  job.SetFrameBkgndColor(L"255,0,0");
  job.SetTopFrame_SizePct(L"4");
  job.SetBottomFrame_SizePct(L"1");
  job.SetFrameText(L"R&D <\u00e9\u6f22>");
  // Last on purpose, since it writes the built-in job from the values above.
  job.SetScaleStrategy(strategy);
}

TEST(PictraneJobTest, TheFramerRefusesAJobWithItsCodeAndLines) {
  struct Case {
    const char* name;
    std::function<void(vex::Pictrane&, const test::TempTree&)> set;
    std::int32_t code;
    std::wstring second;  // empty: the job text alone
  };
  // The text <Pictrane is an unclosed tag and gives code 1. No case creates an input image, so in
  // unsupported_strategy in.png is missing too, yet the result is 9 and not 4: the strategy is
  // judged before the input. With Crop the same lack of a file gives 4.
  const Case cases[] = {
      {"no_xml", [](vex::Pictrane& job, const test::TempTree&) { job.SetXMLText(L"<Pictrane"); }, 1,
       L""},
      {"unsupported_strategy",
       [](vex::Pictrane& job, const test::TempTree& tree) {
         FrameJob(job, tree.Path("in.png"), tree.Path("out.png"), L"Stretch");
       },
       9, L""},
      {"missing_input",
       [](vex::Pictrane& job, const test::TempTree& tree) {
         FrameJob(job, tree.Path("missing.png"), tree.Path("out.png"), L"Crop");
       },
       4, L"4 (Pictrane.DLL)  Invalid Image."},
  };
  for (const Case& c : cases) {
    test::TempTree tree;
    test::RecordingLog log;
    // No processor is passed, so the job runs its default framer and not a fake.
    vex::Pictrane job(log, tree.Root());
    c.set(job, tree);
    // Taken before the call, because the call may replace the job text. The log must then show
    // this same text, so a refused job comes back unchanged.
    const std::wstring sent = job.XMLText();
    EXPECT_EQ(job.AddClassificationFrame(), c.code) << c.name;
    std::vector<std::wstring> expected = {sent};
    if (!c.second.empty()) expected.push_back(c.second);
    EXPECT_EQ(log.lines, expected) << c.name;
    EXPECT_FALSE(std::filesystem::exists(tree.Root() / "out.png")) << c.name;
  }
}

TEST(PictraneJobTest, TheFramerWritesTheBuiltInJobsImage) {
  PYR_REQUIRE_TOOL(gm, "gm");
  PYR_REQUIRE_TOOL(identify, "identify");
  test::TempTree tree;
  const std::filesystem::path in = tree.Root() / "R&D \u00e9\u6f22.png";
  // The source is 2:1 and the target 4:3, so scaling by one factor alone could not give the
  // expected size. Without the image the rest means nothing, hence the ASSERT.
  ASSERT_TRUE(test::MakeTestImage(in, 1000, 500, "green"));
  test::RecordingLog log;
  vex::Pictrane job(log, tree.Root());
  // The folder's file names hold an ampersand and non-ASCII characters, so the path must survive
  // escaping and UTF-8 and still open the right file.
  FrameJob(job, fw::Utf8ToWide(in.string()), tree.Path("out \u6f22.jpg"), L"Crop");
  EXPECT_EQ(job.AddClassificationFrame(), 0) << log.Text();
  EXPECT_TRUE(log.lines.empty()) << log.Text();
  // The result is exactly the target size. The 4 % top and 1 % bottom bands lie within the 800x600
  // and do not add to it.
  EXPECT_EQ(test::IdentifySize(tree.Root() / "out \u6f22.jpg"), "800x600");
}

}  // namespace
}  // namespace vexslide_framer_pictrane_job_test
