#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>

namespace quillmere::engine {

/// A file could not be opened, read or written.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Random-access bytes. Destroying a stream closes it; failures throw IoError.
class Stream {
public:
    virtual ~Stream() = default;

    virtual bool CanRead() const = 0;
    virtual bool CanWrite() const = 0;
    virtual std::int64_t Length() const = 0;
    virtual void SetLength(std::int64_t length) = 0;
    virtual std::int64_t Position() const = 0;
    virtual void Seek(std::int64_t position) = 0;

    /// Returns how many bytes were read: fewer than asked only at the end.
    virtual std::size_t Read(std::span<char> buffer) = 0;
    /// The buffer is not const because a stream may transform it in place.
    virtual void Write(std::span<char> buffer) = 0;
    /// Returns once what was written is safely stored.
    virtual void Flush() = 0;
};

class FileStream final : public Stream {
public:
    enum class Mode { Read, Create };

    explicit FileStream(std::filesystem::path path, Mode mode = Mode::Read);
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    ~FileStream() override;

    bool CanRead() const override { return true; }
    bool CanWrite() const override { return mMode == Mode::Create; }
    std::int64_t Length() const override;
    void SetLength(std::int64_t length) override;
    std::int64_t Position() const override { return mPosition; }
    void Seek(std::int64_t position) override;
    std::size_t Read(std::span<char> buffer) override;
    void Write(std::span<char> buffer) override { WriteBytes({buffer.data(), buffer.size()}); }
    void WriteBytes(std::string_view bytes);
    void Flush() override;

private:
    [[noreturn]] void Fail(std::string_view action) const;

    std::filesystem::path mPath;
    Mode mMode;
    int mDescriptor = -1;
    std::int64_t mPosition = 0;
};

}  // namespace quillmere::engine
