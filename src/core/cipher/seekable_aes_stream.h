#pragma once

#include <memory>
#include <string_view>

#include "engine/io/stream.h"

struct evp_cipher_ctx_st;

namespace quillmere::core {

/// Enciphers and deciphers another stream with a keystream that depends only on the position, so
/// an encrypted file can be read anywhere as if it were plain.
class SeekableAesStream final : public engine::Stream {
public:
    /// Takes the base stream and closes it when destroyed.
    SeekableAesStream(std::unique_ptr<engine::Stream> baseStream, std::string_view password,
                      std::string_view salt);
    /// Borrows the base stream, which must outlive this one.
    SeekableAesStream(engine::Stream& baseStream, std::string_view password, std::string_view salt);

    bool CanRead() const override { return mBase.CanRead(); }
    bool CanWrite() const override { return mBase.CanWrite(); }
    std::int64_t Length() const override { return mBase.Length(); }
    void SetLength(std::int64_t length) override { mBase.SetLength(length); }
    std::int64_t Position() const override { return mBase.Position(); }
    void Seek(std::int64_t position) override { mBase.Seek(position); }
    void Flush() override { mBase.Flush(); }

    std::size_t Read(std::span<char> buffer) override;
    /// Leaves the buffer enciphered.
    void Write(std::span<char> buffer) override;

private:
    void Cipher(std::span<char> buffer, std::int64_t position);

    engine::Stream& mBase;
    std::unique_ptr<engine::Stream> mOwnedBase;
    std::unique_ptr<evp_cipher_ctx_st, void (*)(evp_cipher_ctx_st*)> encryptor;
};

}  // namespace quillmere::core
