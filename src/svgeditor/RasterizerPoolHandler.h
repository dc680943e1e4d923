// What the rasterizer pool asks of the browsers' owner. The pool calls these from its server
// thread; the owner carries them out on the browsers' own thread. A browser's number is its
// browser id, which its page records carry.
#pragma once

#include <string>

namespace svg {

class RasterizerPoolHandler {
 public:
  virtual ~RasterizerPoolHandler() = default;
  // Starts one new windowless rasterizer page; it reports "onRasterizerReady" when loaded.
  virtual void createRasterizerBrowser() = 0;
  // Closes that browser, or every rasterizer browser for -1.
  virtual void closeRasterizerBrowser(int browser) = 0;
  // Runs "tarvon.cef." + function + "(" + argument + ");" in the browser's main frame.
  virtual void executeRasterizerScript(int browser, const std::wstring& function,
                                       const std::wstring& argument) = 0;
};

}  // namespace svg
