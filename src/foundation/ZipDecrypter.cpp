// Traditional PKWARE zip decryption: three keys stirred by CRC-32 steps.
#include "foundation/ZipDecrypter.h"

#include <zlib.h>

namespace {

std::uint32_t CrcStep(std::uint32_t crc, std::uint8_t byte) {
  static const z_crc_t* const table = get_crc_table();
  return table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
}

}  // namespace

ZipDecrypter::ZipDecrypter(std::string_view password)
    : keys_{0x12345678u, 0x23456789u, 0x34567890u} {
  for (const char c : password) Update(static_cast<std::uint8_t>(c));
}

// The order matters: the second key takes in the first key's new low byte, and the third takes the
// second key's new top byte.
void ZipDecrypter::Update(std::uint8_t plain) {
  keys_[0] = CrcStep(keys_[0], plain);
  keys_[1] = (keys_[1] + (keys_[0] & 0xFF)) * 134775813u + 1;
  keys_[2] = CrcStep(keys_[2], static_cast<std::uint8_t>(keys_[1] >> 24));
}

void ZipDecrypter::Decrypt(std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint32_t t = (keys_[2] & 0xFFFF) | 2;
    data[i] = static_cast<std::uint8_t>(data[i] ^ ((t * (t ^ 1)) >> 8));
    // data[i] already holds the plain byte here, and the keys must be stirred with that, not with
    // the encrypted one. Since the keys carry over, data may be decrypted in pieces of any size.
    Update(data[i]);
  }
}
