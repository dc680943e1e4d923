// The spell manager's word test against Hunspell alone on a 1 MB English text.
//   bench_spellcheck [hunspell folder] [repetitions]
// The text is built deterministically from the folder's en_US word list, with one word in
// fifteen misspelled, capitals after full stops and punctuation on the words. It is split into
// words by our own splitting (TrimToAlphanumeric over the white-space-separated pieces). Timed:
// splitting and CheckWord over every piece on a fresh manager (first pass) and once more on the
// same manager (second pass, known-word cache); Hunspell's spell() over the same words as UTF-8.
// Prints the medians as words per second and the ratios manager / Hunspell.
#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "fw/core/Text.h"
#include "spelling/SpellMgr.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kTextBytes = 1u << 20;

// A fixed linear congruential sequence, so every run sees the same text.
struct Sequence {
  std::uint64_t state = 0x2545F4914F6CDD1Dull;
  std::uint32_t Next() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::uint32_t>(state >> 33);
  }
};

std::vector<std::string> ReadWordList(const fs::path& dic) {
  std::ifstream in(dic);
  std::vector<std::string> words;
  std::string line;
  std::getline(in, line);  // the count
  while (std::getline(in, line)) {
    const std::size_t slash = line.find('/');
    std::string word = line.substr(0, slash);
    if (!word.empty()) words.push_back(word);
  }
  return words;
}

std::string BuildText(const std::vector<std::string>& vocabulary) {
  Sequence random;
  std::string text;
  bool sentenceStart = true;
  while (text.size() < kTextBytes) {
    // Common words come often: half the picks from the first tenth of the list.
    const std::size_t range = random.Next() % 2 == 0 ? vocabulary.size() / 10 : vocabulary.size();
    std::string word = vocabulary[random.Next() % range];
    if (random.Next() % 15 == 0 && word.size() > 3) {
      const std::size_t at = 1 + random.Next() % (word.size() - 2);
      std::swap(word[at], word[at + 1]);
    }
    if (sentenceStart && word[0] >= 'a' && word[0] <= 'z')
      word[0] = static_cast<char>(word[0] - 32);
    sentenceStart = false;
    const std::uint32_t mark = random.Next() % 20;
    if (mark == 0) {
      word += '.';
      sentenceStart = true;
    } else if (mark == 1) {
      word += ',';
    } else if (mark == 2) {
      word = "\"" + word + "\"";
    }
    text += word;
    text += random.Next() % 12 == 0 ? '\n' : ' ';
  }
  return text;
}

std::vector<std::wstring> SplitAtWhiteSpace(const std::wstring& text) {
  std::vector<std::wstring> pieces;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of(L" \t\r\n", start);
    const std::size_t stop = end == std::wstring::npos ? text.size() : end;
    if (stop > start) pieces.push_back(text.substr(start, stop - start));
    start = stop + 1;
  }
  return pieces;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Our splitting and the word test over every piece; answers the number of words and wrong ones.
std::size_t CheckAll(CSpellMgr& mgr, const std::vector<std::wstring>& pieces, std::size_t& wrong) {
  std::size_t words = 0;
  wrong = 0;
  std::vector<std::wstring> suggestions;
  for (const std::wstring& piece : pieces) {
    const std::wstring word = TrimToAlphanumeric(piece);
    if (word.empty()) continue;
    ++words;
    bool replaced = false;
    if (!mgr.CheckWord(word, suggestions, false, replaced)) ++wrong;
  }
  return words;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path source = argc > 1 ? argv[1] : "/usr/share/hunspell";
  const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
  if (!fs::is_regular_file(source / "en_US.dic") || !fs::is_regular_file(source / "en_US.aff")) {
    std::fprintf(stderr, "bench_spellcheck: no en_US.dic/.aff in %s\n", source.c_str());
    return 1;
  }
  const fs::path work =
      fs::temp_directory_path() / ("bench-spellcheck-" + std::to_string(getpid()));
  fs::create_directories(work / "prog" / "dic");
  for (const char* ext : {".aff", ".dic"}) {
    fs::copy_file(source / (std::string("en_US") + ext),
                  work / "prog" / "dic" / (std::string("en_US") + ext));
  }

  const std::wstring text = fw::Utf8ToWide(BuildText(ReadWordList(source / "en_US.dic")));
  const std::vector<std::wstring> pieces = SplitAtWhiteSpace(text);
  std::vector<std::string> utf8Words;
  for (const std::wstring& piece : pieces) {
    const std::wstring word = TrimToAlphanumeric(piece);
    if (!word.empty()) utf8Words.push_back(fw::WideToUtf8(word));
  }

  Hunspell hunspell((work / "prog/dic/en_US.aff").c_str(), (work / "prog/dic/en_US.dic").c_str());
  std::vector<double> first, second, reference;
  std::size_t words = 0, wrong = 0, hunspellWrong = 0;
  for (int r = 0; r < repetitions; ++r) {
    {
      const fs::path user = work / ("user" + std::to_string(r));
      CSpellMgr mgr;
      mgr.InitEngine(fw::Utf8ToWide((work / "prog").string()),
                     fw::Utf8ToWide((work / "shared").string()), fw::Utf8ToWide(user.string()),
                     L"en-US");
      if (!mgr.IsReady()) {
        std::fprintf(stderr, "bench_spellcheck: the manager did not load en_US\n");
        return 1;
      }
      Clock::time_point start = Clock::now();
      words = CheckAll(mgr, pieces, wrong);
      first.push_back(Seconds(Clock::now() - start));
      start = Clock::now();
      CheckAll(mgr, pieces, wrong);
      second.push_back(Seconds(Clock::now() - start));
    }
    const Clock::time_point start = Clock::now();
    hunspellWrong = 0;
    for (const std::string& word : utf8Words) {
      if (!hunspell.spell(word)) ++hunspellWrong;
    }
    reference.push_back(Seconds(Clock::now() - start));
  }
  fs::remove_all(work);

  const double n = static_cast<double>(words);
  const double firstRate = n / Median(first);
  const double secondRate = n / Median(second);
  const double hunspellRate = static_cast<double>(utf8Words.size()) / Median(reference);
  std::printf("text: %.2f MB, %zu words (%zu wrong for the manager, %zu for Hunspell alone)\n",
              static_cast<double>(fw::WideToUtf8(text).size()) / 1e6, words, wrong, hunspellWrong);
  std::printf("medians of %d runs, words per second:\n", repetitions);
  std::printf("  CheckWord, first pass   %12.0f\n", firstRate);
  std::printf("  CheckWord, second pass  %12.0f\n", secondRate);
  std::printf("  Hunspell spell()        %12.0f\n", hunspellRate);
  std::printf("ratio first pass / Hunspell:  %.2f\n", firstRate / hunspellRate);
  std::printf("ratio second pass / Hunspell: %.2f\n", secondRate / hunspellRate);
  return 0;
}
