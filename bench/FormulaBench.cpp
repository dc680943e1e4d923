// A formula over five form items (add, mul, len, concat and a comparison) compiled once and
// evaluated 100,000 times, against the same expression in Lua 5.4: a chunk compiled once and
// called 100,000 times, reading the five value texts from a table on each call.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <memory>
#include <stdexcept>
#include <string>

#include "RatioReporter.h"
#include "forms/FormItem.h"
#include "forms/FormsInstall.h"
#include "forms/formula/FtFormula.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"

namespace {

// Runs one expression in two engines over the same value texts and reports the ratio of their
// times. Each benchmark finishes its setup before the timed loop: one fills a form layer and
// parses the formula against it, the other loads a chunk and fills a table. The last result is
// checked after the loop, so a wrong answer marks the run as failed.
constexpr int kEvaluations = 100000;

// With the values below, add(3, mul(4, 5)) gives 23 and the joined text helloworld has length 10,
// so 23 > 10 selects big, the text both benchmarks expect.
constexpr wchar_t kFormula[] = L"=if((add(a,mul(b,c))>len(concat(d,e))),\"big\",\"small\")";

// Running the chunk once returns the inner function, which the timed loop then calls without
// compiling again. The table holds texts, hence tonumber.
constexpr char kLuaChunk[] =
    "return function(v)\n"
    "  if tonumber(v.a) + tonumber(v.b) * tonumber(v.c) > #(v.d .. v.e) then\n"
    "    return 'big'\n"
    "  end\n"
    "  return 'small'\n"
    "end\n";

constexpr std::pair<const wchar_t*, const char*> kValues[] = {
    {L"a", "3"}, {L"b", "4"}, {L"c", "5"}, {L"d", "hello"}, {L"e", "world"}};

void BM_Formula(benchmark::State& state) {
  Log::GetLogger().SetSeverityMask(0);
  InstallFormItems();
  kWrkBk workbook;
  auto page =
      std::make_unique<kDrawing>(L"Page", kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100));
  kLayer* layer = page->AddLayer(std::make_unique<kLayer>(L"Form Entry"));
  kDrawing* drawing = page.get();
  workbook.AppendScene(std::move(page));
  for (const auto& [name, value] : kValues) {
    auto item = std::make_unique<formItem>(kRect(SPoint{0, 0}, 100, 40, 0.0), name);
    const std::string narrow(value);
    // Widening char by char is correct only for ASCII values.
    item->SetItemText(std::wstring(narrow.begin(), narrow.end()));
    layer->AddShape(std::move(item), 0);
  }
  auto owner = std::make_unique<formItem>(kRect(SPoint{0, 0}, 100, 40, 0.0), L"f");
  // Taken before the move empties owner, because Parse needs the item afterwards.
  formItem* ownerItem = owner.get();
  layer->AddShape(std::move(owner), 0);

  kParentResources resources;
  resources.workbook = &workbook;
  resources.drawing = drawing;
  resources.layer = layer;
  ftFormula formula;
  std::wstring error;
  if (formula.Parse(kFormula, &resources, ownerItem, error) == 0) {
    state.SkipWithError("the formula does not compile");
    return;
  }
  std::wstring value;
  for (auto _ : state) {
    for (int i = 0; i < kEvaluations; ++i) {
      formula.Evaluate(&resources, value);
      benchmark::DoNotOptimize(value);
    }
  }
  if (value != L"big") state.SkipWithError("unexpected value");
}
BENCHMARK(BM_Formula)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Lua(benchmark::State& state) {
  lua_State* lua = luaL_newstate();
  luaL_openlibs(lua);
  if (luaL_loadstring(lua, kLuaChunk) != LUA_OK || lua_pcall(lua, 0, 1, 0) != LUA_OK) {
    state.SkipWithError("the chunk does not compile");
    lua_close(lua);
    return;
  }
  const int function = luaL_ref(lua, LUA_REGISTRYINDEX);
  lua_createtable(lua, 0, 5);
  for (const auto& [name, value] : kValues) {
    const std::wstring wide(name);
    lua_pushstring(lua, value);
    // The value lies on top, so the table is at -2; the call pops the value and leaves the table
    // for luaL_ref.
    lua_setfield(lua, -2, std::string(wide.begin(), wide.end()).c_str());
  }
  const int values = luaL_ref(lua, LUA_REGISTRYINDEX);
  std::string result;
  for (auto _ : state) {
    for (int i = 0; i < kEvaluations; ++i) {
      // The function goes on the stack before its argument; lua_pcall replaces both with one
      // result.
      lua_rawgeti(lua, LUA_REGISTRYINDEX, function);
      lua_rawgeti(lua, LUA_REGISTRYINDEX, values);
      if (lua_pcall(lua, 1, 1, 0) != LUA_OK) throw std::runtime_error("the call failed");
      // Copied before the pop, since the pointer is guaranteed only while the string is on the
      // stack; the copy also outlives lua_close.
      result = lua_tostring(lua, -1);
      lua_pop(lua, 1);
      benchmark::DoNotOptimize(result);
    }
  }
  lua_close(lua);
  if (result != "big") state.SkipWithError("unexpected value");
}
BENCHMARK(BM_Lua)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_Formula", "BM_Lua", "formula / Lua 5.4 evaluation time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
