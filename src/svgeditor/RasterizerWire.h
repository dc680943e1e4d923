// The rasterizer's two ZeroMQ channels: their endpoints and the multi-frame messages of UTF-8
// text that client and pool exchange on them.
//
// Contract:
//  - In-process endpoints are the program's; the client-side flag is then ignored. The TCP form
//    (a pool in another process, the test build) binds and connects on 127.0.0.1 only.
//  - Every frame is one wide string in UTF-8 without terminator; all but the last carry "more".
//  - ReceiveFrames never blocks: it reads one message, frame after frame while "more" is set,
//    into count strings (missing frames stay empty, surplus frames are read and dropped). A
//    message whose first frame is empty, or no message at all, answers false.
//  - Socket errors other than "would block" leave as zmq::error_t.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <zmq.hpp>

namespace svg {

struct RasterizerEndpoints {
  std::string request;
  std::string reply;
};

[[nodiscard]] RasterizerEndpoints GetRasterizerEndpoints(bool inProcess, bool clientSide);

// Linger of every rasterizer socket, in milliseconds.
inline constexpr int kRasterizerLingerMs = 500;

void SendFrames(zmq::socket_t& socket, std::initializer_list<std::wstring_view> frames);
[[nodiscard]] bool ReceiveFrames(zmq::socket_t& socket, std::vector<std::wstring>& frames,
                                 std::size_t count);

}  // namespace svg
