// Decryption of the traditional PKWARE zip encryption, keyed by a password.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class ZipDecrypter {
 public:
  // Bytes of the encryption header in front of an encrypted item's data.
  static constexpr std::size_t kHeaderSize = 12;

  explicit ZipDecrypter(std::string_view password);

  // Decrypts the bytes in place, advancing the keys.
  void Decrypt(std::uint8_t* data, std::size_t size);

 private:
  void Update(std::uint8_t plain);

  std::uint32_t keys_[3];
};
