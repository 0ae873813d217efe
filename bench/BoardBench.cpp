// Costs of the word lists: the existence test the rows ask on every card, and
// getting the 26 lists ready. Each figure runs beside its baseline.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "board/words/Dictionary.h"

namespace {

using game::Dictionary;

std::vector<std::string> ReadAllListTexts() {
  std::vector<std::string> texts;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    texts.push_back(Dictionary::ReadShippedList(std::string(1, letter) + "List").value_or(""));
  }
  return texts;
}

std::size_t TotalBytes(const std::vector<std::string>& texts) {
  std::size_t bytes = 0;
  for (const std::string& t : texts) bytes += t.size();
  return bytes;
}

struct Fixture {
  Dictionary dictionary;
  std::vector<std::string> memberNames;  // every word of the lists
  std::vector<std::string> sample;       // words and non-words, spread over the letters
  std::unordered_set<std::string> hashSet;

  Fixture() {
    dictionary.LoadAll(&Dictionary::ReadShippedList);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const std::string& text = dictionary.List(letter)->Text();
      // One member a line: "WORD":{...}
      for (std::size_t at = text.find("\n\""); at != std::string::npos; at = text.find("\n\"", at + 1)) {
        const std::size_t close = text.find("\":", at + 2);
        if (close != std::string::npos) memberNames.push_back(text.substr(at + 2, close - at - 2));
      }
    }
    hashSet.insert(memberNames.begin(), memberNames.end());
    for (std::size_t i = 0; i < memberNames.size() && sample.size() < 8192; i += 37) {
      sample.push_back(memberNames[i]);
      sample.push_back(memberNames[i] + "Q");  // a miss in the same list
    }
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_CheckIfWordExist(benchmark::State& state) {
  Fixture& f = Shared();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.dictionary.CheckIfWordExist(f.sample[i]));
    if (++i == f.sample.size()) i = 0;
  }
  state.counters["words"] = static_cast<double>(f.memberNames.size());
}
BENCHMARK(BM_CheckIfWordExist);

// Baseline: the literal scan of the list's raw text for "WORD":.
void BM_CheckIfWordExist_RawTextScan(benchmark::State& state) {
  Fixture& f = Shared();
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& word = f.sample[i];
    benchmark::DoNotOptimize(f.dictionary.List(word[0])->ContainsByScan(word));
    if (++i == f.sample.size()) i = 0;
  }
}
BENCHMARK(BM_CheckIfWordExist_RawTextScan);

// Baseline: a bare hash set of the same words.
void BM_CheckIfWordExist_HashSet(benchmark::State& state) {
  Fixture& f = Shared();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.hashSet.find(f.sample[i]) != f.hashSet.end());
    if (++i == f.sample.size()) i = 0;
  }
}
BENCHMARK(BM_CheckIfWordExist_HashSet);

// The 26 lists read and made ready for existence tests.
void BM_WordListsReady(benchmark::State& state) {
  std::size_t bytes = 0;
  std::size_t memory = 0;
  for (auto _ : state) {
    Dictionary d;
    d.LoadAll(&Dictionary::ReadShippedList);
    benchmark::DoNotOptimize(d.CheckIfWordExist("CAT"));
    memory = d.MemoryBytes();
    bytes = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) bytes += d.List(letter)->Text().size();
  }
  state.counters["listBytes"] = static_cast<double>(bytes);
  state.counters["memoryBytes"] = static_cast<double>(memory);
  state.counters["memoryPerListByte"] = static_cast<double>(memory) / static_cast<double>(bytes);
}
BENCHMARK(BM_WordListsReady)->Unit(benchmark::kMillisecond);

// Baseline: only reading the lists' bytes.
void BM_WordListsReady_ReadBytes(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::vector<std::string> texts = ReadAllListTexts();
    bytes = TotalBytes(texts);
    benchmark::DoNotOptimize(texts.data());
  }
  state.counters["listBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WordListsReady_ReadBytes)->Unit(benchmark::kMillisecond);

}  // namespace
