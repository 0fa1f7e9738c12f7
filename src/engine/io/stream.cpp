#include "engine/io/stream.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace quillmere::engine {

FileStream::FileStream(std::filesystem::path path, Mode mode)
    : mPath(std::move(path)), mMode(mode) {
    const int flags = mode == Mode::Create ? O_RDWR | O_CREAT | O_TRUNC : O_RDONLY;
    mDescriptor = ::open(mPath.c_str(), flags | O_CLOEXEC, 0644);
    if (mDescriptor < 0) Fail("open");
}

FileStream::~FileStream() {
    ::close(mDescriptor);
}

std::int64_t FileStream::Length() const {
    struct stat status{};
    if (::fstat(mDescriptor, &status) != 0) Fail("measure");
    return status.st_size;
}

void FileStream::SetLength(std::int64_t length) {
    if (::ftruncate(mDescriptor, length) != 0) Fail("resize");
}

void FileStream::Seek(std::int64_t position) {
    if (position < 0) throw IoError(fmt::format("Cannot seek before {} starts", mPath.string()));
    mPosition = position;
}

std::size_t FileStream::Read(std::span<char> buffer) {
    std::size_t total = 0;
    while (total < buffer.size()) {
        const ssize_t count =
            ::pread(mDescriptor, buffer.data() + total, buffer.size() - total, mPosition);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) Fail("read");
        if (count == 0) break;
        total += static_cast<std::size_t>(count);
        mPosition += count;
    }
    return total;
}

void FileStream::WriteBytes(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::pwrite(mDescriptor, bytes.data(), bytes.size(), mPosition);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) Fail("write");
        bytes.remove_prefix(static_cast<std::size_t>(count));
        mPosition += count;
    }
}

void FileStream::Flush() {
    if (CanWrite() && ::fdatasync(mDescriptor) != 0) Fail("flush");
}

void FileStream::Fail(std::string_view action) const {
    const std::string reason = std::generic_category().message(errno);
    throw IoError(fmt::format("Cannot {} {}: {}", action, mPath.string(), reason));
}

}  // namespace quillmere::engine
