#include "RasterizerWire.h"

#include "fw/core/Text.h"

namespace svg {

// Over TCP both sides name the same loopback address: the client binds the request port and
// connects the reply port, the pool the other way round.
RasterizerEndpoints GetRasterizerEndpoints(bool inProcess, [[maybe_unused]] bool clientSide) {
  if (inProcess) {
    return {"inproc://rasterizer_request", "inproc://rasterizer_reply"};
  }
  return {"tcp://127.0.0.1:2011", "tcp://127.0.0.1:2012"};
}

void SendFrames(zmq::socket_t& socket, std::initializer_list<std::wstring_view> frames) {
  std::size_t left = frames.size();
  for (const std::wstring_view frame : frames) {
    const std::string bytes = fw::WideToUtf8(frame);
    --left;
    const auto flags = left > 0 ? zmq::send_flags::sndmore : zmq::send_flags::none;
    static_cast<void>(socket.send(zmq::buffer(bytes), flags));
  }
}

bool ReceiveFrames(zmq::socket_t& socket, std::vector<std::wstring>& frames, std::size_t count) {
  frames.assign(count, std::wstring());
  zmq::message_t message;
  if (!socket.recv(message, zmq::recv_flags::dontwait)) {
    return false;
  }
  std::size_t index = 0;
  for (;;) {
    if (index < count) {
      frames[index] = fw::Utf8ToWide(message.to_string_view());
    }
    ++index;
    if (!message.more()) {
      break;
    }
    static_cast<void>(socket.recv(message, zmq::recv_flags::none));
  }
  return count > 0 && !frames[0].empty();
}

}  // namespace svg
